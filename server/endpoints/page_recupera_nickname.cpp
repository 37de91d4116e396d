#include "domain/account.h"
#include "http/endpoint.h"
#include "pages/account_pages.h"
#include "pages/html_page.h"

namespace tizzo::server {
namespace {

// One reminder per account in this time, so the form cannot flood a mailbox.
constexpr std::int64_t kReminderGapSeconds = 10 * 60;

// GET shows the form; POST queues the nickname for the account's own address and answers
// the same page whether or not the address is known.
Risposta recuperaNickname(const Richiesta& r, Servizi& s) {
    if (!r.post) return {200, std::string(kPageContentType), recoverNicknamePage(false)};
    const std::string key = chiaveTesto(r.parametri.get("mail"));
    if (!key.empty()) {
        s.db.scrivi([&](Transazione& tx) {
            auto a = tx.una("SELECT mail, nick FROM accounts WHERE mail_key = ?", {key});
            if (!a) return;
            const std::int64_t now = s.orologio.adesso(tx);
            const Mail m = nicknameReminderMail(a->testo(1));
            if (tx.una("SELECT 1 FROM outbox WHERE mail = ? AND subject = ? AND created_at > ?",
                       {a->testo(0), m.subject, now - kReminderGapSeconds}))
                return;
            tx.esegui("INSERT INTO outbox (mail, subject, body, created_at) VALUES (?, ?, ?, ?)",
                      {a->testo(0), m.subject, m.body, now});
        });
    }
    return {200, std::string(kPageContentType), recoverNicknamePage(true)};
}

const Endpoint::Registra reg({.percorso = "/rovenza/recupera_nickname.aspx",
                              .nome = "recupera_nickname",
                              .gestore = recuperaNickname,
                              .limiti = {{"mail", 254}},
                              .accettaPost = true,
                              .xml = false});

}  // namespace
}  // namespace tizzo::server

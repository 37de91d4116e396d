#include "domain/accounts.h"
#include "domain/outbox.h"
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
    const std::string mail = r.parametri.get("mail");
    if (!chiaveTesto(mail).empty()) {
        s.db.scrivi([&](Transazione& tx) {
            auto a = accountDaMail(tx, mail);
            if (!a) return;
            const std::int64_t now = s.orologio.adesso(tx);
            const Mail m = nicknameReminderMail(a->nick);
            if (mailRecente(tx, a->mail, m.subject, now - kReminderGapSeconds)) return;
            accodaMail(tx, a->mail, m.subject, m.body, now);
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

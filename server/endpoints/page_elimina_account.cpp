#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/outbox.h"
#include "http/endpoint.h"
#include "pages/account_pages.h"
#include "pages/html_page.h"

namespace tizzo::server {
namespace {

// GET shows the form; POST with the e-mail, the nickname and the ticked confirmation deletes
// the account and everything hanging on it (the schema cascades), and mails a notice to the
// account's address. The id stays used, never handed out again.
Risposta eliminaAccount(const Richiesta& r, Servizi& s) {
    auto page = [](DeleteOutcome o, const std::string& mail, const std::string& nick) {
        return Risposta{200, std::string(kPageContentType), deleteAccountPage(o, mail, nick)};
    };
    if (!r.post) return page(DeleteOutcome::Blank, "", "");
    const std::string mail = r.parametri.get("mail"), nick = r.parametri.get("nick");
    if (chiaveTesto(mail).empty() || chiaveTesto(nick).empty())
        return page(DeleteOutcome::Missing, mail, nick);
    if (r.parametri.get("conferma") != "1") return page(DeleteOutcome::NotConfirmed, mail, nick);
    std::optional<std::int64_t> deleted;
    s.db.scrivi([&](Transazione& tx) {
        deleted.reset();  // the transaction may run again
        auto a = accountDaMailNick(tx, mail, nick);
        if (!a) return;
        const Mail m = accountDeletedMail(a->nick);
        eliminaAccount(tx, a->id);
        accodaMail(tx, a->mail, m.subject, m.body, s.orologio.adesso(tx));
        deleted = a->id;
    });
    if (!deleted) return page(DeleteOutcome::NoMatch, mail, nick);
    dopoIlCommit(s, [&c = s.classifiche, id = *deleted] { c.rimuovi(id); });
    return page(DeleteOutcome::Deleted, "", "");
}

const Endpoint::Registra reg({.percorso = "/rovenza/elimina_account.aspx",
                              .nome = "elimina_account",
                              .gestore = eliminaAccount,
                              .limiti = {{"mail", 254}, {"nick", 64}},
                              .accettaPost = true,
                              .xml = false,
                              .regolaFrequenza = "elimina_account"});

}  // namespace
}  // namespace tizzo::server

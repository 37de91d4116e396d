/*
 * Builds the HTML for recovering a nickname and for deleting an account, and the text of the two
 * e-mails that go with them. The functions keep no state: the arguments alone decide the result,
 * and nothing here looks up an account or sends a mail. Both pages gather their markup in a string
 * and hand it to htmlPage, which adds the head, the style and the heading. What the player typed
 * passes through escapeHtml before it enters a page, while the mails take the nickname as it is.
 */
#include "pages/account_pages.h"

#include "pages/html_page.h"

namespace tizzo::server {

std::string recoverNicknamePage(bool submitted) {
    std::string body;
    // The notice depends on this flag alone and the form follows in either case, so another
    // address can be tried at once.
    if (submitted) {
        body +=
            "<p class=\"avviso\">Se l'indirizzo che hai scritto appartiene a un account "
            "Tizzo Fumaro, a breve riceverai lì un messaggio con il tuo nickname. Se non arriva, "
            "controlla la posta indesiderata o prova con un altro indirizzo.</p>\n";
    }
    body +=
        "<p>Hai dimenticato il nickname? Scrivi l'indirizzo e-mail con cui ti sei registrato: "
        "ti invieremo il nickname a quell'indirizzo.</p>\n"
        "<form method=\"post\" action=\"recupera_nickname.aspx\">\n"
        "<label for=\"mail\">Indirizzo e-mail</label>\n"
        "<input type=\"email\" id=\"mail\" name=\"mail\" maxlength=\"254\" required "
        "autocomplete=\"email\">\n"
        "<button type=\"submit\">Invia il nickname</button>\n</form>\n";
    return htmlPage("Recupera il nickname", body);
}

std::string deleteAccountPage(DeleteOutcome outcome, const std::string& mail,
                              const std::string& nick) {
    // Success returns early with a page that has no form, so mail and nick go unused here.
    if (outcome == DeleteOutcome::Deleted) {
        return htmlPage("Account eliminato",
                        "<p class=\"avviso\">Il tuo account è stato eliminato, con i punteggi, "
                        "le sfide e i buoni sconto collegati. Sul dispositivo esci dal tuo "
                        "profilo: potrai sempre crearne uno nuovo.</p>\n");
    }
    std::string body;
    // Each refusal puts one message above the same form; Blank falls to default and adds none.
    switch (outcome) {
        case DeleteOutcome::Missing:
            body += "<p class=\"errore\">Scrivi sia l'indirizzo e-mail sia il nickname.</p>\n";
            break;
        case DeleteOutcome::NotConfirmed:
            body +=
                "<p class=\"errore\">Per eliminare l'account spunta la casella di "
                "conferma.</p>\n";
            break;
        case DeleteOutcome::NoMatch:
            body +=
                "<p class=\"errore\">Nessun account ha questo indirizzo e-mail e questo "
                "nickname. Controlla di averli scritti come nel gioco.</p>\n";
            break;
        default:
            break;
    }
    body +=
        "<p>Eliminando l'account cancelli per sempre il profilo, i punteggi in classifica, le "
        "sfide e i buoni sconto. L'operazione non si può annullare.</p>\n"
        "<form method=\"post\" action=\"elimina_account.aspx\">\n"
        "<label for=\"mail\">Indirizzo e-mail</label>\n"
        "<input type=\"email\" id=\"mail\" name=\"mail\" maxlength=\"254\" required value=\"";
    // The literal before this leaves the value attribute open and the next one closes it. Without
    // escaping, a double quote in the typed text would end the attribute early.
    body += escapeHtml(mail);
    body +=
        "\">\n<label for=\"nick\">Nickname</label>\n"
        "<input type=\"text\" id=\"nick\" name=\"nick\" maxlength=\"64\" required value=\"";
    body += escapeHtml(nick);
    // The box is never written as ticked, so each new attempt needs a fresh confirmation. A
    // browser sends conferma=1 only when it is ticked.
    body +=
        "\">\n<label><input type=\"checkbox\" name=\"conferma\" value=\"1\"> Confermo di voler "
        "eliminare il mio account per sempre</label>\n"
        "<button type=\"submit\">Elimina l'account</button>\n</form>\n";
    return htmlPage("Elimina l'account", body);
}

Mail nicknameReminderMail(const std::string& nick) {
    // Filled in field order, subject then body; both are strings, so swapping them would still
    // compile. The body is plain text laid out with line breaks, hence no escapeHtml on the
    // nickname.
    return {"Il tuo nickname di Tizzo Fumaro",
            "Ciao,\n\nhai chiesto di ricordarti il nickname del tuo account Tizzo Fumaro: "
            "è \"" +
                nick +
                "\".\nUsalo con questo indirizzo e-mail per accedere dal gioco.\n\nSe non hai "
                "fatto tu la richiesta, ignora questo messaggio.\n\nTizzo Fumaro - Rovenza\n"};
}

Mail accountDeletedMail(const std::string& nick) {
    return {"Il tuo account Tizzo Fumaro è stato eliminato",
            "Ciao " + nick +
                ",\n\nil tuo account Tizzo Fumaro è stato eliminato, con i punteggi, le sfide e "
                "i buoni sconto collegati.\n\nTizzo Fumaro - Rovenza\n"};
}

}  // namespace tizzo::server

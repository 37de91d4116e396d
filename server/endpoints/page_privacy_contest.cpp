/*
 * Answers with the text from privacyContestPage as a complete page; the handler reads no parameter
 * and no database, and its status is 200 every time.
 */
#include "http/endpoint.h"
#include "pages/html_page.h"
#include "pages/legal_pages.h"

namespace tizzo::server {
namespace {

Risposta page(const Richiesta&, Servizi&) {
    return {200, std::string(kPageContentType), privacyContestPage()};
}

const Endpoint::Registra reg({.percorso = "/rovenza/privacy_contest.aspx",
                              .nome = "privacy_contest",
                              .gestore = page,
                              .xml = false,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server

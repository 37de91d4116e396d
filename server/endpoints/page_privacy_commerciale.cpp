/*
 * Answers with the page that privacyCommercialePage builds, with status 200; the handler uses
 * neither the request nor the services, so parameters have no effect on it.
 */
#include "http/endpoint.h"
#include "pages/html_page.h"
#include "pages/legal_pages.h"

namespace tizzo::server {
namespace {

Risposta page(const Richiesta&, Servizi&) {
    return {200, std::string(kPageContentType), privacyCommercialePage()};
}

const Endpoint::Registra reg({.percorso = "/rovenza/privacy_commerciale.aspx",
                              .nome = "privacy_commerciale",
                              .gestore = page,
                              .xml = false,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server

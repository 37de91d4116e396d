/*
 * Serves a contest's announcement picture as a JPEG. The contest number is cut out of the request
 * path and looked up in the database, and the picture path recorded there is then read from the
 * media folder, so the request picks a contest and not a file. A bad name, an unknown contest and
 * an unreadable picture all end in the same 404.
 */
#include "core/file_media.h"
#include "domain/concorsi.h"
#include "http/endpoint.h"

namespace tizzo::server {
namespace {
Risposta nonTrovata() {
    return {404, "text/plain; charset=utf-8", "not found\n"};
}

// "rovenza/promo/concorso_N.jpg": the announcement picture the operator gave contest N, read
// from the media folder. Only pictures recorded for a contest are served.
Risposta immagine(const Richiesta& r, Servizi& s) {
    const std::string prefisso = "/rovenza/promo/concorso_";
    std::string resto = r.percorso.substr(prefisso.size());
    if (!resto.ends_with(".jpg")) return nonTrovata();
    // For "12.jpg" this drops the last 4 characters and parses "12"; the suffix test above keeps
    // the subtraction from wrapping below zero.
    auto numero = intero(resto.substr(0, resto.size() - 4), 1, 1'000'000'000);
    if (!numero || s.config.media.empty()) return nonTrovata();
    std::optional<Concorso> c;
    s.db.leggi([&](Transazione& tx) { c = concorso(tx, *numero); });
    if (!c || !percorsoMediaValido(c->immagine)) return nonTrovata();
    auto dati = leggiFileMedia(s.config.media, c->immagine, kMassimoImmagineMedia);
    if (!dati) return nonTrovata();
    return {200, "image/jpeg", std::move(*dati)};
}
const Endpoint::Registra reg({.percorso = "/rovenza/promo/concorso_",
                              .nome = "concorso_picture",
                              .gestore = immagine,
                              .prefisso = true,
                              .xml = false,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server

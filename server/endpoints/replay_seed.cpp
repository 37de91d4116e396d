#include "domain/account.h"
#include "domain/replay/replay_seeds.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The seed of the player's next classic game: the one still outstanding, else a new one.
// Asking again gives the same seed until a score used it or it expired
// (`replay_seed_minutes`), so a player cannot draw seeds until the orders suit him.
Risposta replaySeed(const Richiesta& r, Servizi& s) {
    const auto id = idAccount(r.parametri.get("id"));
    if (!id) throw Rifiuto("parameters");
    std::int64_t seed = 0;
    s.db.scrivi([&](Transazione& tx) {
        if (!leggiAccount(tx, *id)) throw Rifiuto("unknown player");
        seed = issueReplaySeed(tx, *id, s.orologio.adesso(tx), s.config.replay.seedMinutes * 60LL);
    });
    ElementoXml x("risposta");
    x.campo("esito", "True").campo("seed", std::to_string(seed));
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/replay_seed.aspx",
                              .nome = "replay_seed",
                              .gestore = replaySeed});
}  // namespace
}  // namespace tizzo::server

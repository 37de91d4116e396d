#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/configurazione.h"
#include "core/servizi.h"
#include "rank/indice_rank.h"

namespace tizzo::server {

// Scores: what a submission must be, and what it does.
constexpr std::int64_t kPunteggioMassimo =
    10'000;  // 120 s of perfect orders and the top bonus stay well below
constexpr std::int64_t kFinestraSecondi =
    600;  // rate limit window and the level's duplicate window
constexpr std::int64_t kInviiPerFinestra =
    20;  // a game lasts 120 s: 20 in 10 minutes is already generous
constexpr int kLivelloMassimo = 10;

// Constant-time comparison of two signatures (no early exit on the first difference).
bool firmaUguale(const std::string& a, const std::string& b);

// The level a submission wins the player: one up when the score would win the current level
// (70 × its target + 25), not a duplicate, and below the top.
int livelloDopo(int livello, std::int64_t punteggio, bool duplicato);

enum class EsitoPunteggio { kAccettato, kFirma, kFuoriLimiti, kTroppi, kSconosciuto };

// One submission as the edge read it: the score already a number in bounds and written as
// the game writes it.
struct Invio {
    std::int64_t account = 0;
    std::int64_t punteggio = 0;
    std::string firma;
    std::int64_t concorso = 0;  // 0: the general board only
};

// Checks the key, records one submission and updates the boards after the commit; on
// kAccettato `livello` is the player's level after it.
EsitoPunteggio registraPunteggio(Servizi& s, const Invio& invio, int& livello);

// What one submission does inside its transaction: the player's rate and duplicate window,
// his best scores on the boards it counts for (returned, for the index once committed) and
// his level.
struct EsitoInvio {
    EsitoPunteggio esito = EsitoPunteggio::kAccettato;
    int livello = 1;
    std::vector<std::pair<std::int64_t, IndiceRank::Voce>> nuoviMigliori;  // (contest, entry)
};
// With a replay policy, the submission first claims the player's matching verified replay
// (its seed is used); under `require` one without is refused as a wrong key, and with
// `boardVerifiedOnly` an unverified score counts for the level but enters no board.
EsitoInvio registraInvio(Transazione& tx, std::int64_t adesso, const Invio& invio,
                         const ReplaySettings& replay = {});

// Counts and logs a refusal (never the id or the key).
void logRifiuto(EsitoPunteggio e);

}  // namespace tizzo::server

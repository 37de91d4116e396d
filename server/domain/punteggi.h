#pragma once

#include <cstdint>
#include <string>

#include "core/servizi.h"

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

struct Invio {
    std::string id, punteggio, firma, concorso;
};

// Checks and records one submission; on kAccettato `livello` is the player's level after it.
// The boards are updated after the commit.
EsitoPunteggio registraPunteggio(Servizi& s, const Invio& invio, int& livello);

// Counts and logs a refusal (never the id or the key).
void logRifiuto(EsitoPunteggio e);

}  // namespace tizzo::server

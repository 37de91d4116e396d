#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/risposta_servizio.h"

namespace tizzo {

// A challenge that waits for a turn, from the active list answer.
struct SfidaInCorso {
    std::string idAvversario;
    std::string nickAvversario;
    std::string idSfida;
    std::string config;
};

// A finished challenge, from the past list answer; player 1 is always the challenger.
struct SfidaConclusa {
    std::string id1, id2;
    std::string nick1, nick2;
    std::string score1, score2;
    std::string abbandono;  // "1": the requesting player left; "2": the opponent left
    std::string rivincita;  // exactly "True" when a rematch is offered
};

struct AmicoFacebook {
    std::string idFacebook;
    std::string nome;
};

// The elements of one list child of an answer, each read by position; an absent child
// gives an empty list.
std::vector<SfidaInCorso> leggiSfideInCorso(const RispostaServizio* lista);
std::vector<SfidaConclusa> leggiSfideConcluse(const RispostaServizio* lista);
std::vector<AmicoFacebook> leggiAmici(const RispostaServizio* lista);

// What a past row shows to the player `userId`.
struct EsitoPassata {
    bool vinta = false;
    int frame = 2;  // result icon: 1 won, 2 lost
    std::string idAvversario;
    std::string nickAvversario;
};
EsitoPassata esitoPassata(const SfidaConclusa& s, const std::string& userId);

// A score as a number; a text that is not a whole number counts as 0.
long long punteggioNumero(const std::string& text);

// The active tab's rows: the received challenges first, then the sent ones.
struct RigaAttiva {
    SfidaInCorso sfida;
    bool ricevuta = false;
};
std::vector<RigaAttiva> righeAttive(const std::vector<SfidaInCorso>& ricevute,
                                    const std::vector<SfidaInCorso>& inviate);

}  // namespace tizzo

namespace tizzo {

// What the close answer shows to the player `userId`: kind 1 won, 2 lost; side 1 or 2.
// Nothing when the answer names neither player.
struct EsitoChiusura {
    int kind = 0;
    int side = 0;
    std::string score1, score2, nick1, nick2;
};
std::optional<EsitoChiusura> esitoChiusura(const RispostaServizio& a, const std::string& userId);

}  // namespace tizzo

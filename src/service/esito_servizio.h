#pragma once

#include <optional>
#include <string>

#include "service/risposta_servizio.h"

namespace tizzo {

// What a call of the web service came back with.
struct EsitoServizio {
    // False when no HTTP answer came back (no network, refused, timed out): the caller's
    // failure path (checkRetePostError, or the page's own).
    bool trasportoOk = false;
    int status = 0;
    // The answer of this call, also for the answer-file calls ("session.action" holds the
    // answer of the call completed last, which may be another one's).
    std::string corpo;
    // The parsed answer; absent when the body is not a well-formed document or the status
    // is not a success (an error page), and then handled as an answer that does not succeed.
    std::optional<RispostaServizio> risposta;
    std::string errore;  // a short reason for the log when trasportoOk is false

    // Child 1 is exactly "True".
    bool successo() const { return risposta && risposta->successo(); }
    // Child k, or null (also for an answer that could not be read).
    const RispostaServizio* figlio(std::size_t k) const {
        return risposta ? risposta->figlio(k) : nullptr;
    }
    // The text of child k, or "".
    std::string valore(std::size_t k) const { return risposta ? risposta->valore(k) : ""; }
    // Child k is "true" or "True" (the contest-code flag of the login answers).
    bool vero(std::size_t k) const { return risposta && risposta->vero(k); }
};

}  // namespace tizzo

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/servizi.h"
#include "http/parametri.h"

namespace tizzo::server {

struct Richiesta {
    bool post = false;
    std::string indirizzo;  // the client, as the limits count it (chiaveCliente); never logged
    std::string percorso;   // the path without the query, e.g. "/rovenza/servizio_getlivello.aspx"
    Parametri parametri;    // query, and for a POST the body read as a form
    std::string corpo;      // a POST body as it came, for an endpoint with `corpoGrezzo`
};

struct Risposta {
    int stato = 200;
    std::string tipo = "text/xml; charset=utf-8";
    std::string corpo;
    bool nelLog = true;  // false for a refusal a rate limit counts instead
};

// Thrown by a handler that a rate limit refuses (`Servizi::limiti`): the negative answer,
// counted by the limit and without the request's log line.
struct OltreIlLimite : Rifiuto {
    OltreIlLimite() : Rifiuto("rate limit") {}
};

// One entry of the catalogue. A handler reads and validates its parameters, calls the domain
// and writes its answer with ElementoXml; it runs on a database worker, and what it returns
// goes out after its transactions have committed. Anything it throws, and any parameter
// beyond its limit or not valid text, gives the endpoint's negative answer.
struct Endpoint {
    std::string percorso{};  // exact path; with `prefisso`, every path that begins with it
    std::string nome{};      // what the log line names
    std::function<Risposta(const Richiesta&, Servizi&)> gestore{};
    std::function<std::string()> negativa{};      // default: child 1 "False"
    std::map<std::string, std::size_t> limiti{};  // per-parameter maximum length in bytes
    std::size_t limite = 160;                     // every other parameter
    bool accettaPost = false;
    // A POST body is data, not a form: it goes to the handler as `corpo` (at most the HTTP
    // layer's 64 KB) and only the query is read as parameters.
    bool corpoGrezzo = false;
    bool prefisso = false;
    bool xml = true;  // a catalogue answer (negative answers apply); false for pictures and pages
    // Only reads: runs on the read workers, whose connections refuse writes, so it is
    // answered while writers wait for the database.
    bool lettura = false;
    // A rate limit every request spends (`LimitiRichieste`, a steady-clock rule), checked
    // before the handler runs; beyond it the negative answer (a page: 429), counted, not logged.
    std::string regolaFrequenza{};
    // Waits on another service (the Facebook verifier): run alone on the writer, never inside
    // a group, whose write lock would be held across the call.
    bool fuoriGruppo = false;
    // Answers from memory on the I/O thread where it can (no hop to a worker, no SQLite);
    // nothing when memory cannot, and then `gestore` runs on a worker as usual.
    std::function<std::optional<Risposta>(const Richiesta&, const Memoria&)> memoria{};
    // Holds the request on its I/O thread, before any worker sees it, until something it
    // waits for in memory is done (a replay of the same player still running): returns the
    // longest wait and then calls `poi` once, from any thread; zero to go on at once. Past
    // the longest wait the request goes on all the same.
    std::function<std::chrono::milliseconds(const Richiesta&, const Memoria&,
                                            std::function<void()> poi)>
        attesa{};

    // Registers an endpoint from a static object in its own file:
    //   const Endpoint::Registra r({.percorso = ..., .nome = ..., .gestore = ...});
    struct Registra {
        explicit Registra(Endpoint e);
    };
};

// The endpoint serving `percorso`, or null.
const Endpoint* trovaEndpoint(const std::string& percorso);
std::vector<const Endpoint*> tuttiEndpoint();

// Builds the answer of a catalogue endpoint from its XML text.
Risposta rispostaXml(std::string corpo);

// The answer beyond the endpoint's rate limit: its negative answer (a page: 429), counted by
// the limit and without the request's log line.
Risposta rispostaOltreIlLimite(const Endpoint& e);

// Runs an endpoint on a request: limits, validation, the handler, negative answers. Never
// throws. The endpoint's `regolaFrequenza` is spent here only when the limits are shared
// through the database (`LimitiRichieste::condivisi`); otherwise the I/O thread spent it.
Risposta esegui(const Endpoint& e, const Richiesta& r, Servizi& s);
// The same limits and validation, then the endpoint's answer from memory; nothing when it has
// none (or it fails: the worker's handler then answers, errors included). Never throws.
std::optional<Risposta> eseguiInMemoria(const Endpoint& e, const Richiesta& r, const Memoria& m);

}  // namespace tizzo::server

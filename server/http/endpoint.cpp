/*
 * Keeps the catalogue of endpoints and runs requests against it. Static objects fill the catalogue
 * at start-up, a lookup by path picks the entry, and the entry is then answered either from memory
 * or by its handler. Both ways check the parameters first, and exceptions are turned into answers
 * here, so callers need no handling of their own.
 */
#include "http/endpoint.h"

#include <memory>

#include "core/limiti_richieste.h"
#include "core/log.h"
#include "core/salute_storage.h"
#include "http/risposta_xml.h"

namespace tizzo::server {

namespace {
// A static inside the function is built on first use, so registrations from other source files
// work whatever order their static objects are initialised in. Holding entries by unique_ptr keeps
// their addresses fixed while the vector grows, which the raw pointers handed out below rely on.
std::vector<std::unique_ptr<Endpoint>>& registro() {
    static std::vector<std::unique_ptr<Endpoint>> r;
    return r;
}
}  // namespace

Endpoint::Registra::Registra(Endpoint e) {
    // Filling in the default here lets later code call negativa without testing it.
    if (!e.negativa) e.negativa = rispostaNegativa;
    registro().push_back(std::make_unique<Endpoint>(std::move(e)));
}

// An exact path wins at once, wherever it stands in the list. Otherwise the longest matching
// prefix wins: for "/a/b/c", an entry "/a/b/" beats "/a/". Between equal prefixes the first
// registered stays.
const Endpoint* trovaEndpoint(const std::string& percorso) {
    const Endpoint* migliore = nullptr;
    for (const auto& e : registro()) {
        if (!e->prefisso && e->percorso == percorso) return e.get();
        if (e->prefisso && percorso.starts_with(e->percorso) &&
            (!migliore || migliore->percorso.size() < e->percorso.size()))
            migliore = e.get();
    }
    return migliore;
}

std::vector<const Endpoint*> tuttiEndpoint() {
    std::vector<const Endpoint*> out;
    for (const auto& e : registro()) out.push_back(e.get());
    return out;
}

Risposta rispostaXml(std::string corpo) {
    Risposta r;
    r.corpo = std::move(corpo);
    return r;
}

namespace {
bool parametriValidi(const Endpoint& e, const Richiesta& r) {
    for (const auto& [nome, valore] : r.parametri.tutti()) {
        auto it = e.limiti.find(nome);
        std::size_t max = it == e.limiti.end() ? e.limite : it->second;
        if (valore.size() > max || !testoValido(valore)) return false;
    }
    return true;
}
}  // namespace

std::optional<Risposta> eseguiInMemoria(const Endpoint& e, const Richiesta& r, const Memoria& m) {
    if (!e.memoria || !parametriValidi(e, r)) return std::nullopt;
    try {
        return e.memoria(r, m);
    } catch (...) {
        return std::nullopt;
    }
}

Risposta rispostaOltreIlLimite(const Endpoint& e) {
    Risposta limitata = e.xml ? rispostaXml(e.negativa())
                              : Risposta{429, "text/plain; charset=utf-8",
                                         "Troppe richieste: riprova tra qualche minuto.\n"};
    limitata.nelLog = false;
    return limitata;
}

Risposta esegui(const Endpoint& e, const Richiesta& r, Servizi& s) {
    // A database round trip: on a worker, never on the I/O thread.
    if (!e.regolaFrequenza.empty() && s.limiti.condivisi() &&
        !s.limiti.consenti(e.regolaFrequenza, r.indirizzo))
        return rispostaOltreIlLimite(e);
    auto negativa = [&] {
        if (!e.xml) return Risposta{404, "text/plain; charset=utf-8", "not found\n"};
        return rispostaXml(e.negativa());
    };
    // This comes after the rate limit, so a request with bad parameters still spends from a shared
    // limit.
    if (!parametriValidi(e, r)) return negativa();
    try {
        return e.gestore(r, s);
    } catch (const OltreIlLimite&) {
        // OltreIlLimite derives from Rifiuto, so its catch must stand before the one for Rifiuto,
        // or the refusal would keep its log line.
        Risposta limitata = negativa();
        limitata.nelLog = false;
        return limitata;
    } catch (const Rifiuto&) {
        return negativa();
    } catch (const ErroreStorage&) {
        // The reason stays generic: storage messages may quote data. No negative answer: a
        // refusal would blame the player for a full disk; a 503 is the app's connection
        // warning.
        logRiga("storage error in " + e.nome);
        if (s.salute) s.salute->errore();
        return Risposta{503, "text/plain; charset=utf-8", "service unavailable\n"};
    } catch (const std::exception&) {
        logRiga("handler error in " + e.nome);
        return negativa();
    } catch (...) {
        logRiga("handler error in " + e.nome);
        return negativa();
    }
}

}  // namespace tizzo::server

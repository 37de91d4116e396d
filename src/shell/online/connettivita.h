#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "service/risposta_servizio.h"

namespace tizzo {

class App;

// The outcome of one web-service call: no answer at all (transport failure), or an answer,
// parsed when it is XML.
struct EsitoChiamata {
    bool trasportoOk = false;
    std::optional<RispostaServizio> risposta;
};

// The calls that belong to the whole app: the connectivity check and its warning, the
// contest poll that opens the first page, the player's level and the signed score.
class Connectivity {
public:
    static constexpr double kPollMs = 5000;
    static constexpr const char* kTitolo = "Errore di connessione";
    static constexpr const char* kMessaggio =
        "Connessione internet non disponibile. Collegati con un wifi o attiva il traffico dati.";

    // Sends one call by endpoint name with its parameter values in catalogue order.
    using Invio = std::function<Handle(const std::string& endpoint, std::vector<std::string> valori,
                                       std::function<void(const EsitoChiamata&)> done)>;

    explicit Connectivity(App& app);
    void setInvio(Invio invio) { invio_ = std::move(invio); }

    void checkRete(bool fetchContest);
    void checkRetePostError() { checkRete(false); }
    void getConcorso();
    void controllaConcorso();
    void getLivello();
    void setPunteggio(int score);

    int cont() const { return cont_; }
    bool primaRispostaAttesa() const { return primaRispostaAttesa_; }
    bool pollAttivo() const { return timerConcorso_.pending(); }

    // The answers, as they arrive.
    void rispostaRete(const EsitoChiamata& e);
    void rispostaConcorso(const EsitoChiamata& e);
    void rispostaLivello(const EsitoChiamata& e);

private:
    void invia(const std::string& endpoint, std::vector<std::string> valori,
               std::function<void(const EsitoChiamata&)> done);
    void avvisoSenzaRete();
    void avvisoServizioGiu();
    void avvisoAvvioBloccato(bool riprovaConcorso);
    std::string paginaRichiesta() const;

    App& app_;
    Invio invio_;
    bool flagConcorso_ = false;
    int cont_ = 0;
    bool primaRispostaAttesa_ = true;
    bool erroreConcorsoSegnalato_ = false;
    // The first contest request failed before any page was shown: the check that follows
    // must not leave the player on a black screen when it succeeds.
    bool concorsoFallitoInAvvio_ = false;
    TimerHandle timerConcorso_;
    std::uint64_t nextCall_ = 1;
    std::map<std::uint64_t, Handle> inFlight_;
    std::vector<std::uint64_t> finished_;
};

// The signature of a score: the MD5 digest of its decimal text followed by the suffix
// shared with the web service, as 32 upper-case hexadecimal digits.
std::string firmaPunteggio(const std::string& scoreText, const std::string& suffix);

// The number a field carries, or nothing when it is not a whole decimal number.
std::optional<int> numeroCampo(const std::string& text);

}  // namespace tizzo

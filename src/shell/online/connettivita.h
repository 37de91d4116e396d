#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "service/esito_servizio.h"

namespace tizzo {

class App;

// The calls that belong to the whole app: the connectivity check and its warning, the
// contest poll that opens the first page, the player's level and the signed score.
class Connectivity {
public:
    static constexpr double kPollMs = 5000;
    static constexpr int kLivelloMassimo = 10;
    static constexpr const char* kTitolo = "Errore di connessione";
    static constexpr const char* kMessaggio =
        "Connessione internet non disponibile. Collegati con un wifi o attiva il traffico dati.";

    explicit Connectivity(App& app);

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
    void rispostaRete(const EsitoServizio& e, bool fetchContest);
    void rispostaConcorso(const EsitoServizio& e);
    void rispostaLivello(const EsitoServizio& e);

private:
    // Keeps the call's handle until its answer is in.
    void tieni(std::uint64_t id, Handle h);
    std::uint64_t prossimoId() { return nextCall_++; }
    void fatto(std::uint64_t id) { finished_.push_back(id); }
    void avvisoSenzaRete();
    void avvisoServizioGiu();
    void avvisoAvvioBloccato(bool riprovaConcorso);
    std::string paginaRichiesta() const;

    App& app_;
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

// The number a field carries, or nothing when it is not a whole decimal number.
std::optional<int> numeroCampo(const std::string& text);

}  // namespace tizzo

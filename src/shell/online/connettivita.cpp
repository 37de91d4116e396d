#include "shell/online/connettivita.h"

#include <charconv>
#include <iostream>

#include "shell/app.h"

namespace tizzo {

std::optional<int> numeroCampo(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

Connectivity::Connectivity(App& app) : app_(app) {}

void Connectivity::invia(const std::string& endpoint, std::vector<std::string> valori,
                         std::function<void(const EsitoChiamata&)> done) {
    // Completed calls are forgotten here rather than inside their own callback.
    for (auto id : finished_) inFlight_.erase(id);
    finished_.clear();
    if (!invio_) {
        // No way to reach the service at all: the same as a network that is down.
        app_.loop.after(0, [done] { done(EsitoChiamata{}); }).detach();
        return;
    }
    const std::uint64_t id = nextCall_++;
    inFlight_[id] = invio_(endpoint, std::move(valori),
                           [this, id, done = std::move(done)](const EsitoChiamata& e) {
                               finished_.push_back(id);
                               done(e);
                           });
}

std::string Connectivity::paginaRichiesta() const {
    return app_.pages.paginaRichiesta();
}

void Connectivity::checkRete(bool fetchContest) {
    flagConcorso_ = fetchContest;
    ++cont_;
    invia("test_online.html", {std::to_string(cont_)},
          [this](const EsitoChiamata& e) { rispostaRete(e); });
}

void Connectivity::rispostaRete(const EsitoChiamata& e) {
    auto& st = app_.stato;
    if (!e.trasportoOk) {
        st.online = false;
        avvisoSenzaRete();
        return;
    }
    if (e.risposta && e.risposta->valore(1) == "True") {
        st.online = true;
        if (flagConcorso_) {
            getConcorso();
        } else if (primaRispostaAttesa_ && concorsoFallitoInAvvio_) {
            // The service is up but its contest answer never came: say so, with a way on.
            avvisoAvvioBloccato(true);
        }
        return;
    }
    st.online = false;
    if (st.loggato)
        avvisoServizioGiu();
    else if (primaRispostaAttesa_)
        // Nobody is warned after the first page, but before it the screen is still black.
        avvisoAvvioBloccato(false);
}

void Connectivity::avvisoSenzaRete() {
    auto& alerts = app_.platform.alerts;
    const std::string pagina = paginaRichiesta();
    if (pagina == "finaleok") {
        alerts.show(kTitolo, kMessaggio, {"Torna alla Home", "Riprova"}, [this](int b) {
            if (b == 1)
                app_.pages.cambioSchermata("home");
            else if (b == 2 && app_.stato.loggato)
                setPunteggio(app_.stato.punteggio);
        });
    } else if (pagina == "home") {
        alerts.show(kTitolo, kMessaggio, {"Ok"}, [](int) {});
    } else {
        alerts.show(kTitolo, kMessaggio, {"Torna alla Home"},
                    [this](int) { app_.pages.cambioSchermata("home"); });
    }
}

void Connectivity::avvisoServizioGiu() {
    app_.platform.alerts.show(kTitolo, kMessaggio, {"Ok"}, [this](int) {
        if (paginaRichiesta() != "home") app_.pages.cambioSchermata("home");
    });
}

void Connectivity::avvisoAvvioBloccato(bool riprovaConcorso) {
    app_.platform.alerts.show(
        kTitolo, kMessaggio, {"Torna alla Home", "Riprova"}, [this, riprovaConcorso](int b) {
            // A page may have opened meanwhile; then there is nothing left to unblock.
            if (!primaRispostaAttesa_) return;
            if (b == 1) {
                app_.pages.cambioSchermata("home");
            } else if (riprovaConcorso) {
                // A failure of this try is reported again.
                concorsoFallitoInAvvio_ = false;
                erroreConcorsoSegnalato_ = false;
                getConcorso();
            } else {
                checkRete(true);
            }
        });
}

void Connectivity::getConcorso() {
    invia("servizio_getconcorsoattivo.aspx", {"3"},
          [this](const EsitoChiamata& e) { rispostaConcorso(e); });
}

void Connectivity::controllaConcorso() {
    getConcorso();
    timerConcorso_ = app_.loop.after(kPollMs, [this] { controllaConcorso(); });
}

void Connectivity::rispostaConcorso(const EsitoChiamata& e) {
    auto& st = app_.stato;
    if (!e.trasportoOk) {
        if (primaRispostaAttesa_) concorsoFallitoInAvvio_ = true;
        if (!erroreConcorsoSegnalato_) {
            erroreConcorsoSegnalato_ = true;
            checkRetePostError();
        }
        return;
    }
    st.online = true;
    erroreConcorsoSegnalato_ = false;
    concorsoFallitoInAvvio_ = false;
    const bool prima = st.concorsoAttivo;
    // An answer that is not XML reads as "no contest".
    static const RispostaServizio kVuota;
    const RispostaServizio& r = e.risposta ? *e.risposta : kVuota;
    if (r.valore(1) == "True") {
        st.concorsoAttivo = true;
        st.nConcorsoAttivo = numeroCampo(r.valore(2)).value_or(0);
        st.nConcorsoAttivoPromo = st.nConcorsoAttivo;
        st.tipoConcorsoAttivo = numeroCampo(r.valore(4)).value_or(0);
    } else {
        st.concorsoAttivo = false;
        st.nConcorsoAttivo = 0;
        st.tipoConcorsoAttivo = 0;
        if (r.figlio(2)) st.nConcorsoAttivoPromo = numeroCampo(r.valore(2)).value_or(0);
    }
    if (primaRispostaAttesa_) {
        primaRispostaAttesa_ = false;
        app_.pages.impostaPaginaRichiesta(st.concorsoAttivo ? st.primaPaginaIntro
                                                            : st.primaPagina);
        app_.pages.caricaPagina();
        controllaConcorso();
    } else if (st.concorsoAttivo != prima) {
        app_.pages.cambioSchermata("home");
    }
}

void Connectivity::getLivello() {
    invia("servizio_getlivello.aspx", {app_.stato.user_id},
          [this](const EsitoChiamata& e) { rispostaLivello(e); });
}

void Connectivity::rispostaLivello(const EsitoChiamata& e) {
    if (!e.trasportoOk) {
        checkRetePostError();
        return;
    }
    if (e.risposta && e.risposta->successo())
        if (auto livello = numeroCampo(e.risposta->valore(2))) app_.stato.user_livello = *livello;
}

void Connectivity::setPunteggio(int score) {
    auto& st = app_.stato;
    const std::string suffix = app_.platform.settings.get("score_suffix");
    if (suffix.empty()) {
        // Signing with an empty suffix would send a key the service cannot accept.
        std::cerr << "tizzo: score " << score
                  << " not sent: the setting score_suffix is not set\n";
        return;
    }
    const int concorso = st.partitaPerConcorso ? st.nConcorsoAttivo : 0;
    const std::string testo = std::to_string(score);
    invia("servizio_setpunteggio_v3.aspx",
          {st.user_id, testo, firmaPunteggio(testo, suffix), std::to_string(concorso)},
          [this](const EsitoChiamata& e) { rispostaLivello(e); });
}

}  // namespace tizzo

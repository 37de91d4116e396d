#include "shell/online/connettivita.h"

#include <charconv>
#include <iostream>

#include "rules/firma_punteggio.h"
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

void Connectivity::tieni(std::uint64_t id, Handle h) {
    // Completed calls are forgotten here rather than inside their own callback.
    for (auto done : finished_) inFlight_.erase(done);
    finished_.clear();
    inFlight_[id] = std::move(h);
}

std::string Connectivity::paginaRichiesta() const {
    return app_.pages.paginaRichiesta();
}

void Connectivity::checkRete(bool fetchContest) {
    ++cont_;
    const auto id = prossimoId();
    // Each check keeps its own flag: a check started meanwhile (a failed level request at
    // start-up, say) must not take the contest request away from the start-up check.
    tieni(id, app_.servizio.testOnline(cont_, [this, id, fetchContest](const EsitoServizio& e) {
        fatto(id);
        rispostaRete(e, fetchContest);
    }));
}

void Connectivity::rispostaRete(const EsitoServizio& e, bool fetchContest) {
    auto& st = app_.stato;
    if (!e.trasportoOk) {
        st.online = false;
        avvisoSenzaRete();
        return;
    }
    if (e.valore(1) == "True") {
        st.online = true;
        if (fetchContest) {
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
    app_.platform.alerts.show(kTitolo, kMessaggio, {"Torna alla Home", "Riprova"},
                              [this, riprovaConcorso](int b) {
                                  // A page may have opened meanwhile; then there is nothing left to
                                  // unblock.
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
    const auto id = prossimoId();
    tieni(id, app_.servizio.chiama("servizio_getconcorsoattivo.aspx", {},
                                   [this, id](const EsitoServizio& e) {
                                       fatto(id);
                                       rispostaConcorso(e);
                                   }));
}

void Connectivity::controllaConcorso() {
    getConcorso();
    timerConcorso_ = app_.loop.after(kPollMs, [this] { controllaConcorso(); });
}

void Connectivity::rispostaConcorso(const EsitoServizio& e) {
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
    // An answer that cannot be read counts as "no contest".
    const EsitoServizio& r = e;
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
        app_.pages.impostaPaginaRichiesta(st.concorsoAttivo ? st.primaPaginaIntro : st.primaPagina);
        app_.pages.caricaPagina();
        controllaConcorso();
    } else if (st.concorsoAttivo != prima) {
        app_.pages.cambioSchermata("home");
    }
}

void Connectivity::getLivello() {
    const auto id = prossimoId();
    tieni(id, app_.servizio.chiama("servizio_getlivello.aspx", {app_.stato.user_id},
                                   [this, id](const EsitoServizio& e) {
                                       fatto(id);
                                       rispostaLivello(e);
                                   }));
}

void Connectivity::rispostaLivello(const EsitoServizio& e) {
    if (!e.trasportoOk) {
        checkRetePostError();
        return;
    }
    if (!e.successo()) return;
    // The game has levels 1 to 10 only; any other number would build a level it has not.
    const auto livello = numeroCampo(e.valore(2));
    if (livello && *livello >= 1 && *livello <= kLivelloMassimo) app_.stato.user_livello = *livello;
}

void Connectivity::setPunteggio(int score) {
    auto& st = app_.stato;
    const std::string suffix = app_.platform.settings.get("score_suffix");
    if (suffix.empty()) {
        // Signing with an empty suffix would send a key the service cannot accept.
        std::cerr << "tizzo: score " << score << " not sent: the setting score_suffix is not set\n";
        return;
    }
    const int concorso = st.partitaPerConcorso ? st.nConcorsoAttivo : 0;
    // The game's log first, for the service's check of this score; the score follows.
    app_.replayCheck.sendLog("classic", replay::Mode::Classic, [this, score, concorso, suffix] {
        auto& s = app_.stato;
        const auto id = prossimoId();
        tieni(id, app_.servizio.chiama("servizio_setpunteggio_v3.aspx",
                                       {s.user_id, std::to_string(score),
                                        firmaPunteggio(score, suffix), std::to_string(concorso)},
                                       [this, id](const EsitoServizio& e) {
                                           fatto(id);
                                           rispostaLivello(e);
                                       }));
    });
}

}  // namespace tizzo

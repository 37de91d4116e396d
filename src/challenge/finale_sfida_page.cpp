#include "challenge/finale_sfida_page.h"

#include <memory>

#include "challenge/sfide_dati.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// Automatic retries after a negative answer: while the requests sent are at most this.
constexpr int kTentativi = 3;
constexpr double kBottoniY = 572;

}  // namespace

void PaginaFinaleSfida::build() {
    auto& st = app_.stato;
    st.paginaAperta = "finaleok";
    vivo_.renew();
    crea_ = chiudi_ = 0;
    inCorso_ = punteggioInviato_ = false;
    inAttesa_.clear();

    qv_util::inserisciImg(app_, *gruppo_, "image/finale/finale_sfondi0001.png", st.middleX,
                          st.middleY, "sfondoFinaleSfida");
    schermata_ = std::make_unique<SchermataFinaleSfida>(app_, *gruppo_);
    creaBottone("image/sfide/sfide_tasto_sfide.png", "finale_sfida_sfide", st.middleX - 170,
                "sfida");
    creaBottone("image/navigazione/navigazione_tasti0005.png", "finale_sfida_home",
                st.middleX + 170, "home");
    // The back key leaves as the home button does: never while the result is on its way.
    scope_ += app_.pages.trattieniBack([this] {
        vai("home");
        return true;
    });

    if (st.sfida_tipo_finale == 1) {
        schermata_->setSchermata(3, std::to_string(st.punteggio));
        creaSfida();
    } else {
        fineSfida();
    }
}

void PaginaFinaleSfida::teardown() {
    // The page goes (a contest starting, a push) while its request is under way: the answer
    // that would have sent the score is dropped with it, so the score goes now.
    if (inCorso_) mandaPunteggio();
    richiesta_.clear();
    vivo_.end();
    schermata_.reset();
}

void PaginaFinaleSfida::creaBottone(const std::string& picture, const std::string& name, double x,
                                    const std::string& pagina) {
    auto b = qv_util::inserisciImg(app_, *gruppo_, picture, x, kBottoniY, name);
    std::weak_ptr<DisplayObject> weak = b;
    scope_ += b->addTouchListener([this, weak, pagina](const TouchEvent& e) {
        if (app_.stato.inpausa) return false;
        auto self = weak.lock();
        if (!self) return false;
        if (e.phase == TouchPhase::Began) qv_util::animaPressione(app_, self, "", false);
        if (e.phase == TouchPhase::Ended) vai(pagina);
        return true;
    });
}

void PaginaFinaleSfida::vai(const std::string& pagina) {
    if (!inAttesa_.empty()) return;
    if (inCorso_) {
        // The result is still on its way: leave once its answer is in.
        inAttesa_ = pagina;
        for (const char* n : {"finale_sfida_sfide", "finale_sfida_home"})
            if (auto b = app_.stage.find(n)) b->alpha = 0.5;
        return;
    }
    inAttesa_ = pagina;
    app_.pages.cambioSchermata(pagina);
}

void PaginaFinaleSfida::creaSfida() {
    ++crea_;
    inCorso_ = true;
    richiesta_.clear();
    // The game's log first, for the service's check; the challenge call follows, unless
    // the page has gone meanwhile.
    auto vivo = std::make_shared<bool>(true);
    richiesta_ += Handle([vivo] { *vivo = false; });
    app_.replayCheck.sendLog("made", replay::Mode::ChallengeMade, [this, vivo] {
        if (!*vivo) return;
        auto& s = app_.stato;
        richiesta_ += app_.servizio.chiama(
            "servizio_makesfida.aspx",
            {s.user_id, s.sfidato_id, std::to_string(s.punteggio), s.sfida_stringa},
            [this](const EsitoServizio& e) { rispostaCrea(e); });
    });
}

void PaginaFinaleSfida::fineSfida() {
    ++chiudi_;
    inCorso_ = true;
    richiesta_.clear();
    auto vivo = std::make_shared<bool>(true);
    richiesta_ += Handle([vivo] { *vivo = false; });
    app_.replayCheck.sendLog("closed", replay::Mode::ChallengeTaken, [this, vivo] {
        if (!*vivo) return;
        auto& s = app_.stato;
        richiesta_ += app_.servizio.chiama(
            "servizio_closesfida.aspx", {std::to_string(s.sfida_id), std::to_string(s.punteggio)},
            [this](const EsitoServizio& e) { rispostaChiudi(e); });
    });
}

void PaginaFinaleSfida::rispostaCrea(const EsitoServizio& e) {
    inCorso_ = false;
    if (!e.trasportoOk) return errorNetFinale();
    const bool riprova = !e.successo() && crea_ <= kTentativi;
    mandaPunteggio();
    // The retry goes out from a fresh event, not from inside this request's own answer.
    if (riprova) {
        inCorso_ = true;
        scope_ += app_.loop.after(0, vivo_.guarded([this] { creaSfida(); })).release();
        return;
    }
    dopoRisposta();
}

void PaginaFinaleSfida::rispostaChiudi(const EsitoServizio& e) {
    inCorso_ = false;
    if (!e.trasportoOk) return errorNetFinale();
    mandaPunteggio();
    if (e.successo()) {
        if (auto esito = esitoChiusura(*e.risposta, app_.stato.user_id))
            schermata_->setSchermata(esito->kind, esito->score1, esito->score2, esito->nick1,
                                     esito->nick2, esito->side);
    } else if (chiudi_ <= kTentativi) {
        inCorso_ = true;
        scope_ += app_.loop.after(0, vivo_.guarded([this] { fineSfida(); })).release();
        return;
    }
    dopoRisposta();
}

void PaginaFinaleSfida::mandaPunteggio() {
    // One game, one score: the retries of the same result do not send it again.
    if (punteggioInviato_) return;
    punteggioInviato_ = true;
    app_.setPunteggio(app_.stato.punteggio);
}

void PaginaFinaleSfida::dopoRisposta() {
    if (inAttesa_.empty()) return;
    const std::string pagina = inAttesa_;
    app_.pages.cambioSchermata(pagina);
}

void PaginaFinaleSfida::errorNetFinale() {
    // A tap that waited for this answer is not carried out: the player chooses again here.
    if (!inAttesa_.empty()) {
        inAttesa_.clear();
        for (const char* n : {"finale_sfida_sfide", "finale_sfida_home"})
            if (auto b = app_.stage.find(n)) b->alpha = 1;
    }
    app_.platform.alerts.show(
        "Errore di connessione",
        "Connessione internet non disponibile. Collegati con un wifi o attiva il traffico dati.",
        {"Torna alla Home", "Riprova"}, vivo_.guarded([this](int button) {
            if (button == 1) {
                if (app_.pages.paginaRichiesta() != "home") app_.pages.cambioSchermata("home");
            } else if (app_.stato.sfida_tipo_finale == 1) {
                creaSfida();
            } else {
                fineSfida();
            }
        }));
}

std::unique_ptr<Pagina> creaPaginaFinaleSfida(App& app) {
    return std::make_unique<PaginaFinaleSfida>(app);
}

}  // namespace tizzo

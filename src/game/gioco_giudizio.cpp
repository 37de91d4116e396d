#include "game/gioco.h"
#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kBigliettiFuori = -1000;

}  // namespace

OggettiDaServire Gioco::oggettiDaServire() const {
    OggettiDaServire d;
    griglia_.daServire(d);
    piatti_.daServire(d);
    const auto& versamenti = spine_.versamenti();
    for (std::size_t i = 0; i < versamenti.size(); ++i)
        if (const auto& b = versamenti[i]) d.bicchieri[i] = BicchiereServito{b->bibita, b->frame()};
    return d;
}

Giudizio Gioco::giudizioOrdine() const {
    return contaGiudizio(combinazione_, oggettiDaServire(), grillMix(),
                         banco_.app.stato.stepCotturaGrillMix);
}

double Gioco::controllaOrdine() const {
    return giudizioOrdine().valore();
}

void Gioco::serviOrdine() {
    if (banco_.partita.finita) return;
    banco_.partita.indiceSfida =
        indiceSfidaSuccessivo(banco_.partita.indiceSfida, banco_.partita.nRecordSfida);
    banco_.partita.secondiInattivo = 0;
    // A grill-mix piece still cooking leaves with the station, unjudged; a cut picked but
    // not laid yet is not laid any more.
    griglia_.chiudi();
    sgomberaPostazione();
    prossimoOrdine_ = banco_.app.loop.after(2000, [this] { entraOrdine(); });
    spine_.disabilita();
    griglia_.disabilitaFiamma();
    piatti_.disabilita();
    giudicaEPunteggia();
}

void Gioco::sgomberaPostazione() {
    piatti_.sgombera();
    griglia_.sgombera();
    for (int k = 4; k >= 1; --k)
        banco_.via(biglietti_.gruppo(k), kBigliettiFuori, (4 - k) * 50, false);
    banco_.via(nessunContorno_, kBigliettiFuori, 200, false);
    spine_.sgombera();
}

// The new glass goes behind the station: the pictures it must pass under come to the front
// again, and what lies on the board and plates in front of those.
void Gioco::rimettiDavanti() {
    const std::vector<std::shared_ptr<DisplayObject>> davanti = {
        griglia_.tagliere(),
        piatti_.piatto(1),
        piatti_.piatto(2),
        spine_.spina(1),
        spine_.spina(2),
        spine_.spina(3),
        tasti_[2],
        puntonePiccolo_,
        orologio_.testo(),
        contatoreOrdine_,
        griglia_.carneOggetto(),
        piatti_.gruppoContorno1(),
        piatti_.gruppoContorno2(),
    };
    for (const auto& o : davanti)
        if (o) o->toFront();
    for (const auto& pezzo : griglia_.pezziTagliere()) pezzo->toFront();
}

void Gioco::giudicaEPunteggia() {
    const Giudizio g = giudizioOrdine();
    const int prima = banco_.app.stato.punteggio;
    // Whatever path the judgement takes, the served order is written down with its points.
    struct Annota {
        Gioco& g;
        int prima;
        ~Annota() { g.annotaServito(g.banco_.app.stato.punteggio - prima); }
    } annota{*this, prima};
    if (grillMix()) {
        banco_.partita.serviti = 1;
        creaPunteggioAnim(puntiGrillMix(g, banco_.partita.orologio));
        return;
    }
    if (g.sufficiente()) {
        banco_.suono(4);
        ++banco_.partita.serviti;
        creaPunteggioAnim(g.punti(100));
        if (g.perfetto()) {
            banco_.suono(banco_.voce(22), 0, kCanaleGiudizio);
            creaFeedBackAnim(1);
        } else {
            banco_.suono(banco_.voce(28), 0, kCanaleGiudizio);
            creaFeedBackAnim(2);
        }
    } else {
        banco_.suono(banco_.voce(24), 0, kCanaleGiudizio);
        creaFeedBackAnim(3);
    }
    banco_.suono(11);
}

void Gioco::creaPunteggioAnim(int punti) {
    auto& st = banco_.app.stato;
    st.punteggio += punti;
    if (punteggioFloat_) punteggioFloat_->removeSelf();
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "+" + std::string.
    std::string testo = "+";
    testo += std::to_string(punti);
    punteggioFloat_ = creaNumero(banco_.app, testo, "tipo3", 0, 30);
    punteggioFloat_->name = "punteggioFloat";
    punteggioFloat_->x = st.middleX - 130;
    punteggioFloat_->y = 700;
    banco_.gruppo.insert(punteggioFloat_);
    banco_.anima(punteggioFloat_, {{"y", st.middleY}}, 500, 1000, easing::inOutQuad,
                 kAnimGroupMoveConf);
    banco_.anima(punteggioFloat_, {{"alpha", 0}}, 500, 1500, easing::inOutQuad, kAnimGroupMoveConf);

    banco_.dopo(1500, [this] {
        explo_->alpha = 1;
        explo_->setFrame(1);
        explo_->play();
        esploGuardia_ = banco_.app.loop.onFrame([this](double) {
            if (explo_->frame() < explo_->numFrames()) return;
            explo_->pause();
            explo_->alpha = 0;
            esploGuardia_.reset();
        });
    });
}

void Gioco::creaFeedBackAnim(int frame) {
    const auto& st = banco_.app.stato;
    auto f = feedbackOgg_;
    f->setFrame(frame);
    f->toFront();
    banco_.anima(f, {{"y", st.middleY}}, 500, 0, easing::inOutQuad, kAnimGroupMoveConf);
    banco_.anima(f, {{"y", -100}}, 300, 1000, easing::inOutQuad, kAnimGroupMoveConf,
                 [f] { f->y = 1000; });
}

void Gioco::finePartitia() {
    if (banco_.partita.finita) return;
    banco_.partita.finita = true;
    auto& st = banco_.app.stato;
    // Nothing more is judged: the station stays shut and the clock stops.
    banco_.partita.bloccoCambio = true;
    orologio_.ferma();
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    // Only the challenger's game wrote the text, so only it closes it; the challenged
    // player's text is the one the challenge list handed over and must stay replayable.
    if (banco_.modo == ModoGioco::Sfidante) chiudiStringaSfida(st.sfida_stringa);
    chiudiRegistro();
    banco_.app.sounds.fade(st.backgroundMusic1Channel, 0, 1000);
    banco_.app.ctrans.cancelGroup(kAnimGroupMove);
    banco_.app.ctrans.cancelGroup(kAnimGroupMoveConf);
    banco_.app.ctrans.cancelGroup(kAnimGroupGame);
    const bool vinta = banco_.partita.serviti >= banco_.partita.clientiObiettivo;
    if (!inSfida() && vinta) st.clienti_serviti = banco_.partita.serviti;
    banco_.app.pages.cambioSchermata(paginaFinale(inSfida(), banco_.partita.serviti,
                                                  banco_.partita.clientiObiettivo, st.loggato,
                                                  st.punteggio));
}

// The game is left as it stands: nothing is judged, no result page follows. Its clockwork
// stays stopped, or a clock that ran out under the wipe would send the player to a result
// page after all; the station stays shut until the page goes.
void Gioco::abbandona() {
    banco_.partita.finita = true;
    // A game left has no score to check.
    registro_.reset();
    banco_.app.replay.lastLog.clear();
    banco_.partita.bloccoCambio = true;
    orologio_.spegni();
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    griglia_.fermaAttese();
    banco_.app.sounds.fade(kCanaleMusica, 0, 1000);
    banco_.app.ctrans.cancelGroup(kAnimGroupMove);
    banco_.app.ctrans.cancelGroup(kAnimGroupMoveConf);
    banco_.app.ctrans.cancelGroup(kAnimGroupGame);
    banco_.app.pages.cambioSchermata("home");
}

}  // namespace tizzo

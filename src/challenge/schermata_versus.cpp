/*
 * Lets the player set a level by dragging a strip of numbers and a time by tapping one of three
 * buttons. A drag writes the offset into ruota_, which wraps the numbers, and the strip and its
 * digits are then placed from it. On release a tween moves the strip alone, so code that needs the
 * offset during a glide first reads it back from striscia_->x.
 */
#include "challenge/schermata_versus.h"

#include <string>

#include "challenge/bottone.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kCentroX = 780;
constexpr double kNickY = 150;
constexpr double kRuotaY = 292;
constexpr double kTempoY = 430;
constexpr double kGiocaY = 535;
constexpr int kSecondi[] = {120, 180, 240};

}  // namespace

SchermataVersus::SchermataVersus(App& app, Group& parent, std::function<void()> giocaPrimo)
    : app_(app), gruppo_(app.stage.newGroup("versus")) {
    parent.insert(gruppo_);
    qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_versus.png", kCentroX, kNickY,
                          "sfida_versus");
    nick1_ = qv_util::testoSingolaRiga(app_, "", "", kCentroX - 110, kNickY + 25, {1, 1, 1},
                                       "right", 34);
    nick1_->name = "sfida_nick1";
    nick2_ =
        qv_util::testoSingolaRiga(app_, "", "", kCentroX + 110, kNickY + 25, {1, 1, 1}, "left", 34);
    nick2_->name = "sfida_nick2";
    gruppo_->insert(nick1_);
    gruppo_->insert(nick2_);

    qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_istruzioni_livello.png", kCentroX,
                          240);
    creaRuota();

    qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_istruzioni_tempo.png", kCentroX, 378);
    for (int n = 1; n <= 3; ++n) {
        const std::string base = "image/sfide/sfide_tempo" + std::to_string(n) + "_";
        auto b = app_.stage.newFrameAnim({base + "0001.png", base + "0002.png"});
        b->x = kCentroX + (n - 2) * 170;
        b->y = kTempoY;
        b->name = "sfida_tempo" + std::to_string(n);
        gruppo_->insert(b);
        tempi_[n - 1] = b;
        bottonePagina(app_, scope_, b, [this, n] { clickTempo(n); });
    }

    auto gioca = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_gioca_prima.png",
                                       kCentroX, kGiocaY, "sfida_gioca");
    bottonePagina(app_, scope_, gioca, std::move(giocaPrimo));
    gruppo_->visible = false;
}

void SchermataVersus::creaRuota() {
    auto fondo = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_ruota.png", kCentroX,
                                       kRuotaY, "sfida_ruota");
    auto finestra = app_.stage.newGroup("ruotaFinestra");
    finestra->clip = ClipRect{kCentroX, kRuotaY, 640, 70};
    striscia_ = app_.stage.newGroup("ruotaStriscia");
    striscia_->x = kCentroX;
    striscia_->y = kRuotaY;
    finestra->insert(striscia_);
    gruppo_->insert(finestra);
    for (int k = 1; k <= 10; ++k) {
        auto t =
            qv_util::testoSingolaRiga(app_, std::to_string(k), "", 0, 25, {1, 1, 1}, "center", 44);
        t->name = "sfida_livello" + std::to_string(k);
        striscia_->insert(t);
        numeri_[k - 1] = t;
    }
    posizionaNumeri();
    scope_ += fondo->addTouchListener([this](const TouchEvent& e) {
        touchRuota(e);
        return true;
    });
}

void SchermataVersus::touchRuota(const TouchEvent& e) {
    if (app_.stato.inpausa) return;
    if (e.phase == TouchPhase::Began) {
        // The glide must stop before its position is taken as the start of the drag, or the tween
        // would go on writing striscia_->x against the finger.
        app_.ctrans.cancelGroup("animGroupMove");
        inizioOffset_ = striscia_->x - kCentroX;
    }
    // Measured from the start of the touch, not added up per event: a start at −200 and a finger
    // 30 to the left give −230.
    ruota_.setOffset(inizioOffset_ + (e.x - e.xStart));
    distribuisciNumeri();
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) redirectNumero();
}

void SchermataVersus::posizionaNumeri() {
    striscia_->x = kCentroX + ruota_.offset();
    for (int k = 1; k <= 10; ++k) numeri_[k - 1]->x = ruota_.posizione(k);
}

void SchermataVersus::distribuisciNumeri() {
    ruota_.distribuisciNumeri();
    posizionaNumeri();
}

// Places the folded offset before the tween is made, so the glide starts from it: at −230 number 3
// is nearest, and x goes from 550 to 580.
void SchermataVersus::redirectNumero() {
    ruota_.setOffset(striscia_->x - kCentroX);
    const double verso = ruota_.preparaRedirect();
    posizionaNumeri();
    TweenParams p;
    p.props = {{"x", kCentroX + verso}};
    p.time = 300;
    p.transition = easing::inOutQuad;
    p.group = "animGroupMove";
    // The tween moved only the strip, so the model takes over its end position here. The guard
    // drops the call once the screen is gone.
    p.onComplete = vivo_.guarded([this](Tween&) {
        ruota_.setOffset(striscia_->x - kCentroX);
        distribuisciNumeri();
    });
    app_.ctrans.to(striscia_, std::move(p));
}

int SchermataVersus::livelloScelto() {
    ruota_.setOffset(striscia_->x - kCentroX);
    return ruota_.piuVicino();
}

// Takes n from 1 to 3; 2 stores 180. The page calls it once after construction, since the initial
// tempo_ of 1 sets neither the frames nor sfida_tempo.
void SchermataVersus::clickTempo(int n) {
    for (auto& t : tempi_) t->setFrame(2);
    app_.stato.sfida_tempo = kSecondi[n - 1];
    tempi_[n - 1]->setFrame(1);
    tempo_ = n;
}

void SchermataVersus::mostra(bool visibile) {
    gruppo_->visible = visibile;
    if (!visibile) return;
    nick1_->setText(qv_util::CodificaUTF8(app_.stato.user_nick));
    // The width must be read after setText(). With x as the centre, a name 200 wide gets x 570 and
    // so ends at 670, 110 left of the picture's centre.
    nick1_->x = kCentroX - 110 - nick1_->size().w / 2;
    nick2_->setText(qv_util::CodificaUTF8(app_.stato.sfidato_nick));
    nick2_->x = kCentroX + 110 + nick2_->size().w / 2;
}

}  // namespace tizzo

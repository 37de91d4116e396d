/*
 * Runs a strip of five help pictures that can be dragged, flicked or stepped. A drag moves the
 * strip directly; its release starts a per-frame coast that slows down and ends in a tween to the
 * nearest picture, while keys, wheel and dots go straight to that tween through vaiA. The handlers
 * stay registered while the carousel is hidden and test shown() first, so mostra and nascondi
 * switch them on and off. tipoHelp decides whether the forward button closes the carousel or opens
 * the game.
 */
#include "shell/help_carousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kPalliniY = 610;
constexpr double kPalliniPasso = 30;
constexpr double kAvantiDalBordo = 80;
constexpr double kAvantiY = 90;

std::string schermata(int n) {
    return "image/gioco/gioco_help" + qv_util::to5Num(n, 4) + ".png";
}

}  // namespace

HelpCarousel::HelpCarousel(App& app) : app_(app), step_(2 * app.stato.middleX) {
    costruisci();
}

HelpCarousel::~HelpCarousel() {
    fermaMovimento();
    popUpHelp_->removeSelf();
}

void HelpCarousel::costruisci() {
    auto& st = app_.stato;
    auto& stage = app_.stage;
    popUpHelp_ = stage.newGroup("popUpHelp");

    retro_ = qv_util::inserisciImg(app_, *popUpHelp_, "image/gioco/gioco_pop_oscura_help.png",
                                   st.middleX, st.middleY, "retro");

    qv_util::inserisciImg(app_, *popUpHelp_, "image/sfumatura.png", st.middleX, st.middleY,
                          "sfumaturaHelp");

    help_ = stage.newGroup("help");
    // Centres fall at odd multiples of middleX: with middleX 320 they are 320, 960, 1600, 2240 and
    // 2880, one step_ (640) apart.
    for (int n = 1; n <= kSchermate; ++n) {
        qv_util::inserisciImg(app_, *help_, schermata(n), (2 * n - 1) * st.middleX, st.middleY,
                              "schermataHelp" + std::to_string(n));
    }
    popUpHelp_->insert(help_);

    auto pallini = stage.newGroup("palliniHelp");
    pallini->x = st.middleX;
    pallini->y = kPalliniY;
    for (int n = 1; n <= kSchermate; ++n) {
        auto p = stage.newFrameAnim({"image/gioco/gioco_help_pallini_schermate0001.png",
                                     "image/gioco/gioco_help_pallini_schermate0002.png"});
        p->name = "pallino" + std::to_string(n);
        // Dot 3 sits at the group's centre: the offsets are -60, -30, 0, 30 and 60.
        p->x = (n - 3) * kPalliniPasso;
        pallini->insert(p);
        pallini_[static_cast<std::size_t>(n - 1)] = p;
    }
    popUpHelp_->insert(pallini);

    tastoAvanti_ = qv_util::inserisciImg(app_, *popUpHelp_, "image/gioco/gioco_help_avanti.png",
                                         st.rightX - kAvantiDalBordo, kAvantiY, "tastoAvantiHelp");

    popUpHelp_->visible = false;
    accendiPallino(1);
    stage.root().insert(popUpHelp_);

    scope_ += retro_->addTouchListener([this](const TouchEvent& e) { return onTouchRetro(e); });
    scope_ +=
        tastoAvanti_->addTouchListener([this](const TouchEvent& e) { return onTouchAvanti(e); });
    for (int n = 1; n <= kSchermate; ++n)
        scope_ += pallini_[static_cast<std::size_t>(n - 1)]->addTouchListener(
            [this, n](const TouchEvent& e) {
                if (!shown()) return false;
                if (e.phase == TouchPhase::Ended) vaiA(n);
                return true;
            });
    scope_ += app_.loop.onKey([this](const KeyEvent& k) { return onKey(k); });
    scope_ += app_.loop.onWheel([this](const WheelEvent& e) { return onWheel(e); });
}

void HelpCarousel::apriPopHelp() {
    app_.stato.tipoHelp = 1;
    mostra(1);
}

void HelpCarousel::chiudiPopHelp() {
    // A copy: the hook may install another one while it runs.
    auto hook = app_.fc_fine_help_avanti;
    if (hook) hook();
    nascondi();
}

void HelpCarousel::mostra(double alphaRetro) {
    // A snap or a coast left over from the last showing must not move the new one off
    // picture 1.
    fermaMovimento();
    popUpHelp_->visible = true;
    popUpHelp_->alpha = 1;
    retro_->alpha = alphaRetro;
    help_->x = 0;
    corrente_ = 1;
    accendiPallino(1);
    tastoAvanti_->xScale = tastoAvanti_->yScale = 1;
    touchRetro_ = touchAvanti_ = 0;
    partitaAvviata_ = false;
}

void HelpCarousel::nascondi() {
    fermaMovimento();
    popUpHelp_->visible = false;
    // A drag in progress must not keep steering a hidden strip.
    if (app_.stage.focus() == retro_.get()) app_.stage.setFocus(nullptr);
    touchRetro_ = touchAvanti_ = 0;
}

// Frame 1 is dark and frame 2 lit; a number outside 1 to 5 leaves all dots dark.
void HelpCarousel::accendiPallino(int n) {
    for (auto& p : pallini_) p->setFrame(1);
    if (n >= 1 && n <= kSchermate) pallini_[static_cast<std::size_t>(n - 1)]->setFrame(2);
}

// With step_ 640 the range is -2560 (picture 5) to 0 (picture 1).
double HelpCarousel::limita(double x) const {
    return std::clamp(x, -(kSchermate - 1) * step_, 0.0);
}

bool HelpCarousel::onTouchRetro(const TouchEvent& e) {
    if (!shown()) return false;
    if (e.phase == TouchPhase::Began) {
        // The slide has to stop before xInizio_ is read, or it would go on pulling the strip from
        // the finger.
        app_.ctrans.cancelGroup("animGroupMove");
        xInizio_ = help_->x;
        velocita_ = 0;
        coasting_.reset();
        // A second finger takes the drag over here; later events of the first no longer match and
        // are ignored.
        touchRetro_ = e.id;
        // The rest of the drag comes here even when the finger crosses the forward button.
        app_.stage.setFocus(retro_.get());
    } else if (e.id != touchRetro_) {
        // What is left of a touch that began on the forward button: no drag to follow.
        return true;
    }
    help_->x = limita(xInizio_ + (e.x - e.xStart));
    if (e.phase == TouchPhase::Moved)
        velocita_ = std::clamp(e.x - ultimoX_, -kVelocitaMassima, kVelocitaMassima);
    // Even a motionless release needs the frame callback: its first frame finds the speed below 5
    // and snaps. Without it a cancelled drag would rest between two pictures.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        touchRetro_ = 0;
        coasting_ = app_.loop.onFrame([this](double) { onEnterFrame(); });
    }
    ultimoX_ = e.x;
    return true;
}

// Friction is taken per frame, not per second. A release at speed 12 moves the strip 12, 11, 10
// and so on down to 5 units over eight frames; the ninth finds 4 and snaps.
void HelpCarousel::onEnterFrame() {
    if (std::abs(velocita_) < kVelocitaMinima) {
        coasting_.reset();
        scatto();
    }
    help_->x += velocita_;
    // Speeds of 1 or less become 0, since subtracting would flip the sign: 0.4 would turn into
    // -0.6.
    velocita_ =
        std::abs(velocita_) <= kAttrito ? 0 : velocita_ - std::copysign(kAttrito, velocita_);
    // At either end the strip stands still while the speed runs down, and only then does it snap.
    help_->x = limita(help_->x);
}

// With step_ 640, x -900 gives -1.41, rounded to -1, which is picture 2.
void HelpCarousel::scatto() {
    scattaA(static_cast<int>(std::round(help_->x / step_)));
}

void HelpCarousel::vaiA(int n) {
    if (!shown()) return;
    fermaMovimento();
    app_.ctrans.cancelGroup("animGroupMove");
    scattaA(1 - std::clamp(n, 1, kSchermate));
}

bool HelpCarousel::onKey(const KeyEvent& k) {
    if (!shown() || (k.name != "left" && k.name != "right")) return false;
    if (k.down) vaiA(corrente_ + (k.name == "right" ? 1 : -1));
    return true;
}

// During a drag the wheel is consumed but turns nothing, so no slide starts against the finger.
bool HelpCarousel::onWheel(const WheelEvent& e) {
    if (!shown()) return false;
    // Turned towards the player: on to the next picture, as a list scrolls down.
    if (touchRetro_ == 0) vaiA(corrente_ + (e.dy < 0 ? 1 : -1));
    return true;
}

// k runs from 0 (picture 1) to -4 (picture 5). corrente_ changes before the slide ends, so quick
// key presses count on from the target.
void HelpCarousel::scattaA(int k) {
    TweenParams p;
    p.props = {{"x", k * step_}};
    p.time = kDurataScatto;
    p.transition = easing::inQuad;
    p.group = "animGroupMove";
    snap_ = app_.ctrans.to(help_, std::move(p));
    corrente_ = std::abs(k) + 1;
    accendiPallino(corrente_);
}

void HelpCarousel::fermaMovimento() {
    coasting_.reset();
    if (snap_) app_.ctrans.cancel(snap_);
    snap_.reset();
    velocita_ = 0;
}

bool HelpCarousel::onTouchAvanti(const TouchEvent& e) {
    if (!shown()) return false;
    // mostra clears this flag, so further presses are swallowed until the next showing.
    if (partitaAvviata_) return true;
    if (e.phase == TouchPhase::Began) {
        touchAvanti_ = e.id;
        qv_util::animaPressione(app_, tastoAvanti_);
        return true;
    }
    // A drag that began on the backdrop and ends over the button must not press it.
    if (e.id != touchAvanti_) return true;
    if (e.phase == TouchPhase::Cancelled) touchAvanti_ = 0;
    if (e.phase != TouchPhase::Ended) return true;
    touchAvanti_ = 0;
    if (app_.stato.tipoHelp == 1) {
        chiudiPopHelp();
    } else {
        // One wipe per showing: a second press during it would build the game twice.
        partitaAvviata_ = true;
        app_.pages.cambioSchermata("gioco");
    }
    return true;
}

}  // namespace tizzo

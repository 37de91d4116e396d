#include "game/gioco.h"
#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kComparsa = 500;
constexpr double kRitornoTocchi = 300;
constexpr double kFuoriVista = -1000;

}  // namespace

void Gioco::creaPopPausa() {
    auto& st = app_.stato;
    const double mx = st.middleX, my = st.middleY;
    popUpPausa_ = app_.stage.newGroup("popUpPausa");

    auto velo = app_.stage.newRect(2 * mx, 2 * my, Colour{0, 0, 0, 1});
    velo->name = "popUpPausaVelo";
    velo->x = mx;
    velo->y = my;
    velo->alpha = 0.4;
    popUpPausa_->insert(velo);
    // Nothing under the pop-up takes a touch while it is shown.
    scope_ += velo->addTouchListener([](const TouchEvent&) { return true; });

    auto pannello = qv_util::creaImg(app_, "image/gioco/gioco_pop.png", mx, my);
    pannello->name = "popUpPausaPannello";
    popUpPausa_->insert(pannello);

    auto rivedi = qv_util::creaImg(app_, "image/gioco/gioco_pop_rivedi.png", mx, 270);
    rivedi->name = "pop_pausa_rivedi";
    popUpPausa_->insert(rivedi);
    auto home = qv_util::creaImg(app_, "image/gioco/gioco_pop_tasti0001.png", mx - 140, 395);
    home->name = "stacco_home";
    popUpPausa_->insert(home);
    auto continua = qv_util::creaImg(app_, "image/gioco/gioco_pop_tasti0002.png", mx + 140, 395);
    continua->name = "stacco_continua";
    popUpPausa_->insert(continua);

    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
    gruppo_.insert(popUpPausa_);

    creaTastoPausa(home, [this] { tornaAllaHome(); });
    creaTastoPausa(rivedi, [this] {
        // Without the carousel the pop-up stays where it is, so the game can go on.
        if (!app_.help) return;
        chiudiPopPausaHelp();
        aiutoAperto_ = true;
        app_.apriPopHelp();
    });
    creaTastoPausa(continua, [this] { chiudiPopPausa(); });

    // The carousel's forward button brings the pop-up back. The page's own hook lasts as long
    // as the page; whatever was there before comes back with the tear-down, and so do the
    // flags and the carousel if the page goes while paused.
    auto prima = app_.fc_fine_help_avanti;
    app_.fc_fine_help_avanti = finche([this] {
        aiutoAperto_ = false;
        if (popUpPausa_) popUpPausa_->y = 0;
    });
    // The page's scope outlives the game when the app closes without a tear-down; then
    // there is nothing left to give back.
    std::weak_ptr<int> vivo = vita_;
    scope_ += Handle([this, vivo, prima] {
        if (vivo.expired()) return;
        app_.fc_fine_help_avanti = prima;
        if (aiutoAperto_) {
            aiutoAperto_ = false;
            app_.chiudiPopHelp();
        }
        if (pausaNostra_) {
            pausaNostra_ = false;
            app_.stato.inpausa = false;
            app_.stato.inpausaBack = false;
        }
    });
}

void Gioco::creaTastoPausa(const std::shared_ptr<Image>& tasto, std::function<void()> azione) {
    // The release acts only for a touch that began on this button.
    auto tocco = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<Image> debole = tasto;
    scope_ += tasto->addTouchListener([this, debole, tocco, azione](const TouchEvent& e) {
        auto self = debole.lock();
        // Once the game has ended under the pop-up, a second page switch must not follow.
        if (!self || !pausaAperta_ || finita_) return false;
        if (e.phase == TouchPhase::Began) {
            *tocco = e.id;
            qv_util::animaPressione(app_, self, kAnimGroupMoveConf, true);
        } else if (e.phase == TouchPhase::Ended && *tocco == e.id) {
            *tocco = 0;
            azione();
        }
        return true;
    });
}

void Gioco::installaTasto2() {
    tastoBarra(2, [this] { apriPopPausa(); });
}

void Gioco::installaEnterPausa() {
    scope_ += app_.loop.onFrame([this](double) { enter_pausa(); });
}

void Gioco::enter_pausa() {
    auto& st = app_.stato;
    if (!st.inpausaBack || !popUpPausa_ || pausaAperta_) return;
    if (finita_) {
        // The game is over and its page is going: the press is spent here, so it neither
        // opens the pop-up nor reaches the next page.
        st.inpausaBack = false;
        return;
    }
    if (popUpPausa_->alpha == 0) apriPopPausa();
}

void Gioco::apriPopPausa() {
    if (!popUpPausa_ || pausaAperta_ || finita_) return;
    pausaAperta_ = true;
    // 1.
    goInPausa();
    // 2. The counters and pieces drawn since the start lie above it otherwise.
    popUpPausa_->toFront();
    popUpPausa_->y = 0;
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = true;
    comparsaPausa_ =
        anima(popUpPausa_, {{"alpha", 1}}, kComparsa, 0, easing::outQuad, kAnimGroupMoveConf);
}

void Gioco::goInPausa() {
    auto& st = app_.stato;
    // A pause opened again while the last one is resuming keeps the station shut.
    noPausa_.cancel();
    pausaNostra_ = true;
    st.inpausa = true;
    st.inpausaBack = true;
    sospendiOrologi();
    // A cut picked just before is laid after the pause, so it cannot cook meanwhile.
    posaRitardata_.pause();
    sospendiCottura();
}

void Gioco::chiudiPopPausa() {
    if (!popUpPausa_ || !pausaAperta_) return;
    pausaAperta_ = false;
    // 1.
    goOutPausa();
    // 2. The touch that closed the pop-up must not reach the station.
    noPausa_ = app_.loop.after(kRitornoTocchi, [this] { noPausa(); });
    // 3. A fade still running would make the hidden pop-up opaque again, and the back key
    // would find it so.
    if (comparsaPausa_) app_.ctrans.cancel(comparsaPausa_);
    comparsaPausa_.reset();
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
}

void Gioco::goOutPausa() {
    app_.stato.inpausaBack = false;
    riprendiOrologi();
    posaRitardata_.resume();
    riprendiCottura();
}

void Gioco::noPausa() {
    pausaNostra_ = false;
    app_.noPausa();
}

void Gioco::chiudiPopPausaHelp() {
    if (popUpPausa_) popUpPausa_->y = kFuoriVista;
}

// The game is left as it stands: nothing is judged, no result page follows. Its clockwork
// stays stopped, or a clock that ran out under the wipe would send the player to a result
// page after all; the station stays shut until the page goes.
void Gioco::tornaAllaHome() {
    auto& st = app_.stato;
    finita_ = true;
    partita_.bloccoCambio = true;
    tick_.cancel();
    idle_.cancel();
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    posaRitardata_.cancel();
    app_.sounds.fade(kCanaleMusica, 0, 1000);
    app_.ctrans.cancelGroup(kAnimGroupMove);
    app_.ctrans.cancelGroup(kAnimGroupMoveConf);
    app_.ctrans.cancelGroup(kAnimGroupGame);
    app_.pages.cambioSchermata("home");
    pausaAperta_ = false;
    comparsaPausa_.reset();
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
    st.inpausaBack = false;
}

}  // namespace tizzo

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
    auto& st = banco_.app.stato;
    const double mx = st.middleX, my = st.middleY;
    popUpPausa_ = banco_.app.stage.newGroup("popUpPausa");

    auto velo = banco_.app.stage.newRect(2 * mx, 2 * my, Colour{0, 0, 0, 1});
    velo->name = "popUpPausaVelo";
    velo->x = mx;
    velo->y = my;
    velo->alpha = 0.4;
    popUpPausa_->insert(velo);
    // Nothing under the pop-up takes a touch while it is shown.
    banco_.scope += velo->addTouchListener([](const TouchEvent&) { return true; });

    auto pannello = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop.png", mx, my);
    pannello->name = "popUpPausaPannello";
    popUpPausa_->insert(pannello);

    auto rivedi = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_rivedi.png", mx, 270);
    rivedi->name = "pop_pausa_rivedi";
    popUpPausa_->insert(rivedi);
    auto home = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_tasti0001.png", mx - 140, 395);
    home->name = "stacco_home";
    popUpPausa_->insert(home);
    auto continua = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_tasti0002.png", mx + 140, 395);
    continua->name = "stacco_continua";
    popUpPausa_->insert(continua);

    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
    banco_.gruppo.insert(popUpPausa_);

    creaTastoPausa(home, [this] { tornaAllaHome(); });
    creaTastoPausa(rivedi, [this] {
        // Without the carousel the pop-up stays where it is, so the game can go on.
        if (!banco_.app.help) return;
        chiudiPopPausaHelp();
        aiutoAperto_ = true;
        banco_.app.apriPopHelp();
    });
    creaTastoPausa(continua, [this] { chiudiPopPausa(); });

    // The carousel's forward button brings the pop-up back. The page's own hook lasts as long
    // as the page; whatever was there before comes back with the tear-down, and so do the
    // flags and the carousel if the page goes while paused.
    auto prima = banco_.app.fc_fine_help_avanti;
    banco_.app.fc_fine_help_avanti = banco_.finche([this] {
        aiutoAperto_ = false;
        if (popUpPausa_) popUpPausa_->y = 0;
    });
    // The page's scope outlives the game when the app closes without a tear-down; then
    // there is nothing left to give back.
    banco_.scope += Handle(banco_.finche([this, prima] {
        banco_.app.fc_fine_help_avanti = prima;
        if (aiutoAperto_) {
            aiutoAperto_ = false;
            banco_.app.chiudiPopHelp();
        }
        if (pausaNostra_) {
            pausaNostra_ = false;
            banco_.app.stato.inpausa = false;
            banco_.app.stato.inpausaBack = false;
        }
    }));
}

void Gioco::creaTastoPausa(const std::shared_ptr<Image>& tasto, std::function<void()> azione) {
    // The release acts only for a touch that began on this button.
    auto tocco = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<Image> debole = tasto;
    banco_.scope += tasto->addTouchListener([this, debole, tocco, azione](const TouchEvent& e) {
        auto self = debole.lock();
        // Once the game has ended under the pop-up, a second page switch must not follow.
        if (!self || !pausaAperta_ || banco_.partita.finita) return false;
        if (e.phase == TouchPhase::Began) {
            *tocco = e.id;
            qv_util::animaPressione(banco_.app, self, kAnimGroupMoveConf, true);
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
    banco_.scope += banco_.app.loop.onFrame([this](double) { enter_pausa(); });
}

void Gioco::enter_pausa() {
    auto& st = banco_.app.stato;
    if (!st.inpausaBack || !popUpPausa_ || pausaAperta_) return;
    if (banco_.partita.finita) {
        // The game is over and its page is going: the press is spent here, so it neither
        // opens the pop-up nor reaches the next page.
        st.inpausaBack = false;
        return;
    }
    if (popUpPausa_->alpha == 0) apriPopPausa();
}

void Gioco::apriPopPausa() {
    if (!popUpPausa_ || pausaAperta_ || banco_.partita.finita) return;
    pausaAperta_ = true;
    // 1.
    goInPausa();
    // 2. The counters and pieces drawn since the start lie above it otherwise.
    popUpPausa_->toFront();
    popUpPausa_->y = 0;
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = true;
    comparsaPausa_ =
        banco_.anima(popUpPausa_, {{"alpha", 1}}, kComparsa, 0, easing::outQuad, kAnimGroupMoveConf);
}

void Gioco::goInPausa() {
    auto& st = banco_.app.stato;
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
    noPausa_ = banco_.app.loop.after(kRitornoTocchi, [this] { noPausa(); });
    // 3. A fade still running would make the hidden pop-up opaque again, and the back key
    // would find it so.
    if (comparsaPausa_) banco_.app.ctrans.cancel(comparsaPausa_);
    comparsaPausa_.reset();
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
}

void Gioco::goOutPausa() {
    banco_.app.stato.inpausaBack = false;
    riprendiOrologi();
    posaRitardata_.resume();
    riprendiCottura();
}

void Gioco::noPausa() {
    pausaNostra_ = false;
    banco_.app.noPausa();
}

void Gioco::chiudiPopPausaHelp() {
    if (popUpPausa_) popUpPausa_->y = kFuoriVista;
}

// The game is left as it stands: nothing is judged, no result page follows. Its clockwork
// stays stopped, or a clock that ran out under the wipe would send the player to a result
// page after all; the station stays shut until the page goes.
void Gioco::tornaAllaHome() {
    auto& st = banco_.app.stato;
    banco_.partita.finita = true;
    banco_.partita.bloccoCambio = true;
    orologio_.spegni();
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    posaRitardata_.cancel();
    banco_.app.sounds.fade(kCanaleMusica, 0, 1000);
    banco_.app.ctrans.cancelGroup(kAnimGroupMove);
    banco_.app.ctrans.cancelGroup(kAnimGroupMoveConf);
    banco_.app.ctrans.cancelGroup(kAnimGroupGame);
    banco_.app.pages.cambioSchermata("home");
    pausaAperta_ = false;
    comparsaPausa_.reset();
    popUpPausa_->alpha = 0;
    popUpPausa_->visible = false;
    st.inpausaBack = false;
}

}  // namespace tizzo

#include "game/stazione/pausa.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kComparsa = 500;
constexpr double kRitornoTocchi = 300;
constexpr double kFuoriVista = -1000;

}  // namespace

PopPausa::PopPausa(Banco& banco, Azioni azioni) : banco_(banco), azioni_(std::move(azioni)) {}

void PopPausa::creaPopPausa() {
    auto& st = banco_.app.stato;
    const double mx = st.middleX, my = st.middleY;
    popUp_ = banco_.app.stage.newGroup("popUpPausa");

    auto velo = banco_.app.stage.newRect(2 * mx, 2 * my, Colour{0, 0, 0, 1});
    velo->name = "popUpPausaVelo";
    velo->x = mx;
    velo->y = my;
    velo->alpha = 0.4;
    popUp_->insert(velo);
    // Nothing under the pop-up takes a touch while it is shown.
    banco_.scope += velo->addTouchListener([](const TouchEvent&) { return true; });

    auto pannello = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop.png", mx, my);
    pannello->name = "popUpPausaPannello";
    popUp_->insert(pannello);

    auto rivedi = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_rivedi.png", mx, 270);
    rivedi->name = "pop_pausa_rivedi";
    popUp_->insert(rivedi);
    auto home = qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_tasti0001.png", mx - 140, 395);
    home->name = "stacco_home";
    popUp_->insert(home);
    auto continua =
        qv_util::creaImg(banco_.app, "image/gioco/gioco_pop_tasti0002.png", mx + 140, 395);
    continua->name = "stacco_continua";
    popUp_->insert(continua);

    popUp_->alpha = 0;
    popUp_->visible = false;
    banco_.gruppo.insert(popUp_);

    creaTasto(home, [this] { tornaAllaHome(); });
    creaTasto(rivedi, [this] {
        // Without the carousel the pop-up stays where it is, so the game can go on.
        if (!banco_.app.help) return;
        chiudiPopPausaHelp();
        aiutoAperto_ = true;
        banco_.app.apriPopHelp();
    });
    creaTasto(continua, [this] { chiudiPopPausa(); });

    // The carousel's forward button brings the pop-up back. The page's own hook lasts as long
    // as the page; whatever was there before comes back with the tear-down, and so do the
    // flags and the carousel if the page goes while paused.
    auto prima = banco_.app.fc_fine_help_avanti;
    banco_.app.fc_fine_help_avanti = banco_.vita.guarded([this] {
        aiutoAperto_ = false;
        if (popUp_) popUp_->y = 0;
    });
    // The page's scope outlives the game when the app closes without a tear-down; then
    // there is nothing left to give back.
    banco_.scope += Handle(banco_.vita.guarded([this, prima] {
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

void PopPausa::creaTasto(const std::shared_ptr<Image>& tasto, std::function<void()> azione) {
    // The release acts only for a touch that began on this button.
    auto tocco = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<Image> debole = tasto;
    banco_.scope += tasto->addTouchListener(
        [this, debole, tocco, azione = std::move(azione)](const TouchEvent& e) {
            auto self = debole.lock();
            // Once the game has ended under the pop-up, a second page switch must not follow.
            if (!self || !aperto_ || banco_.partita.finita) return false;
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

void PopPausa::installaEnterPausa() {
    banco_.scope += banco_.app.loop.onFrame([this](double) { enter_pausa(); });
}

void PopPausa::enter_pausa() {
    auto& st = banco_.app.stato;
    if (!st.inpausaBack || !popUp_ || aperto_) return;
    if (banco_.partita.finita) {
        // The game is over and its page is going: the press is spent here, so it neither
        // opens the pop-up nor reaches the next page.
        st.inpausaBack = false;
        return;
    }
    if (popUp_->alpha == 0) apriPopPausa();
}

void PopPausa::apriPopPausa() {
    if (!popUp_ || aperto_ || banco_.partita.finita) return;
    aperto_ = true;
    goInPausa();
    // The counters and pieces drawn since the start lie above it otherwise.
    popUp_->toFront();
    popUp_->y = 0;
    popUp_->alpha = 0;
    popUp_->visible = true;
    comparsa_ =
        banco_.anima(popUp_, {{"alpha", 1}}, kComparsa, 0, easing::outQuad, kAnimGroupMoveConf);
}

void PopPausa::goInPausa() {
    auto& st = banco_.app.stato;
    // A pause opened again while the last one is resuming keeps the station shut.
    noPausa_.cancel();
    pausaNostra_ = true;
    st.inpausa = true;
    st.inpausaBack = true;
    azioni_.ferma();
}

void PopPausa::chiudiPopPausa() {
    if (!popUp_ || !aperto_) return;
    aperto_ = false;
    goOutPausa();
    // The touch that closed the pop-up must not reach the station.
    noPausa_ = banco_.app.loop.after(kRitornoTocchi, [this] { noPausa(); });
    // A fade still running would make the hidden pop-up opaque again, and the back key
    // would find it so.
    if (comparsa_) banco_.app.ctrans.cancel(comparsa_);
    comparsa_.reset();
    popUp_->alpha = 0;
    popUp_->visible = false;
}

void PopPausa::goOutPausa() {
    banco_.app.stato.inpausaBack = false;
    azioni_.riprendi();
}

void PopPausa::noPausa() {
    pausaNostra_ = false;
    banco_.app.noPausa();
}

void PopPausa::chiudiPopPausaHelp() {
    if (popUp_) popUp_->y = kFuoriVista;
}

void PopPausa::tornaAllaHome() {
    auto& st = banco_.app.stato;
    azioni_.abbandona();
    aperto_ = false;
    comparsa_.reset();
    popUp_->alpha = 0;
    popUp_->visible = false;
    st.inpausaBack = false;
}

}  // namespace tizzo

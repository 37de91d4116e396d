/*
 * Lays out the whole game screen in one pass. creaSchermo calls the parts of the station in turn
 * and adds its own pictures between them, and since later pictures lie above earlier ones, the
 * order of the calls is the stacking order. It needs the mode and parametri_ already set, because
 * banner, tickets and menus depend on them. Pictures not wanted yet are made transparent,
 * invisible or far from the centre.
 */
#include <string>
#include <vector>

#include "game/gioco.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kYTasti = 600;
constexpr double kYPannello = 590;

}  // namespace

// Every picture of the page is made here, once, bottom first; orders only move, show and
// hide them.
void Gioco::creaSchermo() {
    const auto& st = banco_.app.stato;
    const double mx = st.middleX;

    sfondoGioco_ = banco_.immagine("image/gioco/gioco_sfondo.png", mx, st.middleY, "sfondoGioco");

    griglia_.creaFiamma();
    griglia_.creaTagliere();
    piatti_.creaPiatti();

    biglietti_.crea(banco_.gruppo, grillMix());

    nessunContorno_ = banco_.immagine("image/gioco/gioco_nussun_contorno.png", -1000,
                                      st.middleY - 65, "nessun_contorno");

    griglia_.creaStrumenti();

    creaTasti();

    spine_.crea();

    griglia_.creaFumo();

    // Twelve pictures, each shown for two frames.
    explo_ =
        banco_.app.stage.newFrameAnim(serieImmagini("image/gioco/explo/gioco_bonus_stella", 12), 2);
    explo_->name = "explo";
    explo_->x = mx - 130;
    explo_->y = st.middleY;
    // Alpha 0 hides the star until it is wanted. Without looping, one play lasts 12 x 2 = 24
    // frames and then stops.
    explo_->alpha = 0;
    explo_->loop = false;
    banco_.gruppo.insert(explo_);

    creaCartelli();

    // The menus take their items from the level's lists and are handed sfondoGioco_, so the
    // background must exist by now. Made after the buttons and taps, they open above them.
    griglia_.creaTendina1(parametri_.carni, sfondoGioco_);
    piatti_.creaTendina2(parametri_.contorni, sfondoGioco_);
    piatti_.creaTendina3();

    griglia_.creaTaglioErrato();
    feedbackOgg_ = banco_.app.stage.newFrameAnim(serieImmagini("image/gioco/gioco_feedback", 3));
    feedbackOgg_->name = "feedback_ogg";
    feedbackOgg_->x = mx;
    feedbackOgg_->y = 1000;
    banco_.gruppo.insert(feedbackOgg_);

    // Made after all the other pictures, so that the pop-up covers them.
    pausa_.creaPopPausa();

    installaTasto1();
    installaTasto2();
    installaTasto4();
}

// The array counts from 0 and the names from 1: tasti_[0] is "tasto1". Positions are offsets from
// the middle of the screen, so the row stays put relative to the centre at another width.
void Gioco::creaTasti() {
    const double mx = banco_.app.stato.middleX;
    tasti_[0] =
        banco_.immagine("image/gioco/gioco_tasticorti0001.png", mx - 360, kYTasti, "tasto1");
    tasti_[1] =
        banco_.immagine("image/gioco/gioco_tasticorti0002.png", mx - 240, kYTasti, "tasto2");
    tasti_[2] =
        banco_.immagine("image/gioco/gioco_tastilunghi0001.png", mx - 20, kYTasti, "tasto3");
    tasti_[3] =
        banco_.immagine("image/gioco/gioco_tastilunghi0002.png", mx + 280, kYTasti, "tasto4");
}

// The intro banner and the small medal of the counter panel.
void Gioco::creaCartelli() {
    const auto& st = banco_.app.stato;
    bannerOrdine_ = banco_.app.stage.newGroup("bannerOrdine");
    bannerOrdine_->x = 1800;
    bannerOrdine_->y = 410;
    std::shared_ptr<Image> figura;
    // A challenge announces the next order with its own picture. Otherwise the medal is used, set
    // 100 to the left for a player who is not logged in.
    if (inSfida()) {
        figura = qv_util::creaImg(banco_.app, "image/gioco/prossimo_ordine.png", 0, 0);
    } else {
        figura =
            qv_util::creaImg(banco_.app, "image/gioco/gioco_puntone.png", st.loggato ? 0 : -100, 0);
    }
    figura->name = "bannerFigura";
    bannerOrdine_->insert(figura);
    banco_.gruppo.insert(bannerOrdine_);

    puntonePiccolo_ = banco_.immagine("image/gioco/gioco_puntone.png", st.middleX - 130, kYPannello,
                                      "puntone_piccolo");
    // The banner's medal picture again, at a fifth of its size on both axes to keep its shape, and
    // hidden in challenges.
    puntonePiccolo_->xScale = puntonePiccolo_->yScale = 0.2;
    puntonePiccolo_->visible = !inSfida();
}

}  // namespace tizzo

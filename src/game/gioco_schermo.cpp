#include <string>
#include <vector>

#include "game/gioco.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kFuoriDestra = 1500;  // where board and plates wait for the first order
constexpr double kYPiatto1 = 360;
constexpr double kYPiatto2 = 480;
constexpr double kYTagliere = 430;
constexpr double kYTasti = 600;
constexpr double kYPannello = 590;

std::vector<std::string> serie(const std::string& prefisso, int quante) {
    std::vector<std::string> v;
    for (int i = 1; i <= quante; ++i) v.push_back(prefisso + qv_util::to5Num(i, 4) + ".png");
    return v;
}

}  // namespace

// Every picture of the page is made here, once, bottom first; orders only move, show and
// hide them.
void Gioco::creaSchermo() {
    const auto& st = banco_.app.stato;
    const double mx = st.middleX;

    sfondoGioco_ = banco_.immagine("image/gioco/gioco_sfondo.png", mx, st.middleY, "sfondoGioco");

    // The grill zone is invisible but takes touches.
    fiamma_ = banco_.app.stage.newRect(750, 300, Colour{1, 1, 1, 1});
    fiamma_->name = "fiamma";
    fiamma_->x = 375;
    fiamma_->y = 400;
    fiamma_->visible = false;
    fiamma_->hitTestable = true;
    banco_.gruppo.insert(fiamma_);

    tagliere_ = banco_.immagine(grillMix() ? "image/gioco/grillmix/gioco_grillmix_tavoletta.png"
                                           : "image/gioco/gioco_tavoletta.png",
                                kFuoriDestra, kYTagliere, "tagliere");
    piatti_[0] = banco_.immagine("image/gioco/gioco_piatto.png", kFuoriDestra, kYPiatto1,
                                 "piatto_contortno1");
    piatti_[1] = banco_.immagine("image/gioco/gioco_piatto.png", kFuoriDestra, kYPiatto2,
                                 "piatto_contortno2");

    biglietti_.crea(banco_.gruppo, grillMix());

    nessunContorno_ = banco_.immagine("image/gioco/gioco_nussun_contorno.png", -1000,
                                      st.middleY - 65, "nessun_contorno");

    barra_ = banco_.immagine("image/gioco/gioco_cottura.png", mx - 310, 270, "barra");
    barra_->alpha = 0;
    cursore_ = banco_.immagine("image/gioco/gioco_cottura_cursore.png", mx - 420, 310, "cursore");
    cursore_->alpha = 0;

    creaTasti();

    spine_.crea();

    fumo_ = banco_.app.stage.newFrameAnim(serie("image/gioco/fumo/fumo", 40));
    fumo_->name = "fumo";
    fumo_->x = mx - 300;
    fumo_->y = 250;
    fumo_->xScale = fumo_->yScale = 2;
    fumo_->alpha = 0;
    fumo_->loop = true;
    fumo_->play();
    banco_.gruppo.insert(fumo_);

    // Twelve pictures, each shown for two frames.
    explo_ = banco_.app.stage.newFrameAnim(serie("image/gioco/explo/gioco_bonus_stella", 12), 2);
    explo_->name = "explo";
    explo_->x = mx - 130;
    explo_->y = st.middleY;
    explo_->alpha = 0;
    explo_->loop = false;
    banco_.gruppo.insert(explo_);

    creaCartelli();

    creaTendina1();
    creaTendina2();
    creaTendina3();

    taglioErrato_ =
        banco_.immagine("image/gioco/gioco_taglioerrato.png", 2000, st.middleY, "taglio_errato");
    feedbackOgg_ = banco_.app.stage.newFrameAnim(serie("image/gioco/gioco_feedback", 3));
    feedbackOgg_->name = "feedback_ogg";
    feedbackOgg_->x = mx;
    feedbackOgg_->y = 1000;
    banco_.gruppo.insert(feedbackOgg_);

    pausa_.creaPopPausa();

    installaTasto1();
    installaTasto2();
    installaTasto4();
}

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
    puntonePiccolo_->xScale = puntonePiccolo_->yScale = 0.2;
    puntonePiccolo_->visible = !inSfida();
}

}  // namespace tizzo

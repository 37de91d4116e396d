/*
 * Makes what stands on the table once a piece has left the grill: the bun plate for meats 5 and 7,
 * the grill-mix pieces on the board, and the banner for a wrong cut. fineCottura chooses among
 * them. In grill mix, creaCarneMix also decides whether the grill opens again or the dish is
 * whole.
 */
#include <algorithm>
#include <vector>

#include "game/stazione/griglia.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// The board pictures: five columns (cuts 19, 20, 21, 3, 4), rows raw, cooked, burnt.
constexpr int kColonne = 5;
constexpr int kFotoTagliere = 15;

}  // namespace

void Griglia::creaPanino(int id) {
    const auto& st = banco_.app.stato;
    carnePosata_ = true;
    auto panino = banco_.app.stage.newGroup("panino");
    auto piatto = qv_util::creaImg(banco_.app, "image/gioco/gioco_piatto.png", 0, 20);
    piatto->xScale = piatto->yScale = 1.4;
    panino->insert(piatto);
    const char* figura = id == 5 ? "image/gioco/cibi_crudi/gioco_cibo0017.png"
                                 : "image/gioco/cibi_crudi/gioco_cibo0018.png";
    panino->insert(qv_util::creaImg(banco_.app, figura, 0, -10));
    panino->x = st.middleX;
    panino->y = 410;
    panino->xScale = panino->yScale = 2;
    panino->alpha = 0;
    banco_.gruppo.insert(panino);
    banco_.anima(panino, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, 150, 300);
    // The bun plate takes the board's place until the next order.
    banco_.anima(tagliere_, {{"alpha", 0}}, 150, 300);
    // From here on the plate is the order's object, so serving or the bin takes it away like a
    // classic piece.
    carneOggetto_ = panino;
}

void Griglia::creaCarneMix(int step, int frames) {
    const auto& st = banco_.app.stato;
    // The column follows the step, except that a fourth cut of 4 uses column 5. Frames run row by
    // row: step 2 uses 2, 7 and 12, and that fourth cut uses 5, 10 and 15.
    const int colonna = (step == 4 && combinazione_.tagliMix[3] == 4) ? kColonne : step;
    const auto foto = serieImmagini("image/gioco/grillmix/gioco_grillmix", kFotoTagliere);
    // The three layers take their alphas from the frame at which the piece came off, so the board
    // shows the degree it was cooked to.
    const double alfa[3] = {1.0, alphaCotto(frames), alphaBruciato(frames)};
    for (int riga = 0; riga < 3; ++riga) {
        auto pezzo = banco_.app.stage.newFrameAnim(foto);
        pezzo->name = "pezzoMix" + std::to_string(step);
        pezzo->pause();
        pezzo->setFrame(colonna + kColonne * riga);
        pezzo->x = st.middleX + 15;
        pezzo->y = 430;
        pezzo->alpha = alfa[riga];
        banco_.gruppo.insert(pezzo);
        pezziTagliere_.push_back(pezzo);
    }
    if (step < 4) {
        testoGrillMix_(false);
        riattiva_ = banco_.app.loop.after(300, [this] { riattivaScleta1(); });
    } else {
        // The order waits to be served; the grill stays off.
        testoGrillMix_(true);
    }
}

void Griglia::esceTaglioErrato() {
    const auto& st = banco_.app.stato;
    // Pieces are inserted into the stack after the banner was built and would cover it.
    taglioErrato_->toFront();
    taglioErrato_->x = 2000;
    banco_.anima(taglioErrato_, {{"x", st.middleX}}, 500, 0, easing::inOutQuad);
    // The banner arrives at 500 ms, stands for another 500 and is gone at 1500. It ends on the
    // left, which is why x is set back to 2000 on each showing.
    banco_.anima(taglioErrato_, {{"x", -2000}}, 500, 1000, easing::inOutQuad);
}

}  // namespace tizzo

/*
 * Builds the grill's lasting pictures and carries the grill from one order to the next. The board
 * slides in for an order, leaves with the pieces when served, and stays when the bin empties the
 * station. The board, bar, cursor and smoke are built once and then only moved or faded, while
 * pieces are made anew for each cut. The picked cut, its object and the flags are shared with the
 * cooking code, so the clearing methods must leave them consistent.
 */
#include "game/stazione/griglia.h"

#include <utility>

#include "shell/app.h"
#include "shell/canali_audio.h"

namespace tizzo {

namespace {

constexpr double kFuoriDestra = 1500;  // where the board waits for the first order
constexpr double kYTagliere = 430;
constexpr double kScivolata = 500;
constexpr double kVia = 2000;  // where the served board and pieces go

}  // namespace

Griglia::Griglia(Banco& banco, const Combinazione& combinazione,
                 std::function<void(bool fatto)> testoGrillMix)
    : banco_(banco), combinazione_(combinazione), testoGrillMix_(std::move(testoGrillMix)) {}

void Griglia::creaTagliere() {
    tagliere_ =
        banco_.immagine(banco_.grillMix() ? "image/gioco/grillmix/gioco_grillmix_tavoletta.png"
                                          : "image/gioco/gioco_tavoletta.png",
                        kFuoriDestra, kYTagliere, "tagliere");
}

void Griglia::creaStrumenti() {
    const double mx = banco_.app.stato.middleX;
    barra_ = banco_.immagine("image/gioco/gioco_cottura.png", mx - 310, 270, "barra");
    barra_->alpha = 0;
    cursore_ = banco_.immagine("image/gioco/gioco_cottura_cursore.png", mx - 420, 310, "cursore");
    cursore_->alpha = 0;
}

// The smoke loops from the start at alpha 0; cooking only fades it in and out.
void Griglia::creaFumo() {
    fumo_ = banco_.app.stage.newFrameAnim(serieImmagini("image/gioco/fumo/fumo", 40));
    fumo_->name = "fumo";
    fumo_->x = banco_.app.stato.middleX - 300;
    fumo_->y = 250;
    fumo_->xScale = fumo_->yScale = 2;
    fumo_->alpha = 0;
    fumo_->loop = true;
    fumo_->play();
    banco_.gruppo.insert(fumo_);
}

void Griglia::creaTaglioErrato() {
    taglioErrato_ = banco_.immagine("image/gioco/gioco_taglioerrato.png", 2000,
                                    banco_.app.stato.middleY, "taglio_errato");
}

// creaPanino fades the board out, so its alpha has to be restored here before entra slides it in.
void Griglia::nuovoOrdine() {
    cottureMixOk_ = {};
    tagliere_->alpha = 1;
}

void Griglia::entra() {
    banco_.anima(tagliere_, {{"x", banco_.app.stato.middleX + 15}}, kScivolata, 1150,
                 easing::inOutQuad);
}

void Griglia::chiudi() {
    lasciaGriglia();
    fermaAttese();
}

// The list is emptied as the pieces leave, so the next order starts with no pieces on the board.
void Griglia::sgombera() {
    banco_.via(tagliere_, kVia, 300, false);
    for (auto& pezzo : pezziTagliere_) banco_.via(pezzo, kVia, 300, true);
    pezziTagliere_.clear();
    banco_.via(carneOggetto_, kVia, 300, true);
}

void Griglia::fermaAttese() {
    posaRitardata_.cancel();
    riattiva_.cancel();
}

// This reads carneScelta_ and carneOggetto_ but leaves both set, so azzera has to run after it,
// not before.
void Griglia::svuota() {
    // The sounds still to come go too, or they would start over an empty station.
    banco_.app.sounds.stopAudio(kCanaleSfrigolio);
    // A cut picked but not laid yet is not laid any more.
    posaRitardata_.cancel();
    if (carneScelta_ != 0) {
        lasciaGriglia();
        if (carneOggetto_) carneOggetto_->removeSelf();
        inCottura_ = false;
    }
    // A bun plate had hidden the board; the board stays, so it shows again.
    if (tagliere_->alpha < 1 || carneScelta_ == 5 || carneScelta_ == 7)
        banco_.anima(tagliere_, {{"alpha", 1}}, 150, 300);

    // The step returns to 0 before testoGrillMix_ is called, so the callback runs with the first
    // step already in force.
    banco_.app.stato.stepCotturaGrillMix = 0;
    for (auto& pezzo : pezziTagliere_) pezzo->removeSelf();
    pezziTagliere_.clear();
    riattiva_.cancel();
    if (banco_.grillMix()) testoGrillMix_(false);

    // lasciaGriglia fades these only while a piece cooks; this call covers the other cases too.
    spegniStrumentiCottura();
}

// Dropping carneOggetto_ releases only this reference. Taking the picture off the screen is the
// work of svuota or sgombera, which need the pointer and so come first.
void Griglia::azzera() {
    carneScelta_ = 0;
    carneOggetto_.reset();
    carnePosata_ = false;
    cotturaFinita_ = false;
    tagliErrati_ = 0;
}

// The frame and touch callbacks capture this, so their handles are released together with the
// pending timers and the delayed sizzle.
void Griglia::smonta() {
    sfrigolio_.clear();
    fermaAttese();
    menu1Frame_.reset();
    menu1Trascina_.reset();
    cottura_.reset();
    fiammaTocco_.reset();
    pezzoTocco_.reset();
}

void Griglia::daServire(OggettiDaServire& d) const {
    d.carneScelta = carneScelta_;
    d.carneSulBanco = carneOggetto_ != nullptr;
    d.cotturaGiusta = cotturaGiusta_;
    d.cottureMixOk = cottureMixOk_;
    d.tagliErrati = tagliErrati_;
}

}  // namespace tizzo

#include "game/gioco.h"
#include "shell/app.h"
#include "shell/canali_audio.h"

namespace tizzo {

void Gioco::installaTasto1() {
    tastoBarra(1, [this] { reset(); });
}

void Gioco::reset() {
    if (banco_.partita.finita) return;
    auto& st = banco_.app.stato;
    auto& o = oggetti_;
    // 1. The sounds still to come go too, or they would start over an empty station.
    banco_.app.sounds.stopAudio(kCanaleSfrigolio);

    // 2. A cut picked but not laid yet is not laid any more.
    posaRitardata_.cancel();
    if (o.carneScelta != 0) {
        lasciaGriglia();
        if (o.carneOggetto) o.carneOggetto->removeSelf();
        o.inCottura = false;
    }
    // A bun plate had hidden the board; the board stays, so it shows again.
    if (tagliere_->alpha < 1 || o.carneScelta == 5 || o.carneScelta == 7)
        banco_.anima(tagliere_, {{"alpha", 1}}, 150, 300);

    // 3.
    st.stepCotturaGrillMix = 0;
    for (auto& pezzo : pezziTagliere_) pezzo->removeSelf();
    pezziTagliere_.clear();
    riattiva_.cancel();
    if (grillMix()) changeTextGrillMix(false);

    // 4.
    spegniStrumentiCottura();

    // 5.
    rimuoviContorni();

    // 6. The glasses, their pours and their sounds, and the taps open again.
    spine_.svuota();

    // 7.
    resetVariabiliOggettiDaServire();

    // 8.
    abilitaFiamma();
    abilitaPiatti();
}

}  // namespace tizzo

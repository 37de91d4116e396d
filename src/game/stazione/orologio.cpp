/*
 * Keeps two independent one-second chains: the game clock, and the idle counter that prompts the
 * player by voice. Each tick schedules the next, so cancelling the pending timer ends its chain.
 * The clock counts down to 0, or up to 300 in grill mix, and then calls fine_. The idle count
 * lives in banco_.partita, where other actions can reset it.
 */
#include "game/stazione/orologio.h"

#include "game/regole/gioco_regole.h"
#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kSecondo = 1000;
constexpr int kFineGrillMix = 300;
constexpr int kInizioLampeggi = 4;

}  // namespace

// Drawing the time also schedules the next tick, so one call starts the clock; a second call while
// it runs would draw and schedule again. Once the game is finished the number is still drawn, but
// no tick follows.
void Orologio::aggiornaTempoText(int secondi) {
    const auto& st = banco_.app.stato;
    auto testo = creaNumero(banco_.app, testoTempo(secondi), "tipo3", 1, 30);
    testo->name = "orologio";
    testo->x = st.middleX + 20;
    testo->y = 590;
    testo->xScale = testo->yScale = 0.6;
    banco_.sostituisci(testo_, testo);

    if (banco_.partita.finita) return;
    if (banco_.grillMix()) {
        if (secondi < kFineGrillMix)
            tick_ = banco_.app.loop.after(kSecondo, [this] { calaTempo(); });
        else
            fine_();
        return;
    }
    // The flashes come 1, 2 and 3 seconds later, when the clock shows 3, 2 and 1.
    if (secondi == kInizioLampeggi) lampeggioFinale();
    if (secondi > 0)
        tick_ = banco_.app.loop.after(kSecondo, [this] { calaTempo(); });
    else
        fine_();
}

void Orologio::calaTempo() {
    banco_.partita.orologio += banco_.grillMix() ? 1 : -1;
    aggiornaTempoText(banco_.partita.orologio);
}

void Orologio::lampeggioFinale() {
    const auto& st = banco_.app.stato;
    auto lampo = banco_.app.stage.newRect(2 * st.middleX, 2 * st.middleY, Colour{1, 1, 1, 1});
    lampo->name = "lampo";
    lampo->x = st.middleX;
    lampo->y = st.middleY;
    lampo->alpha = 0;
    banco_.gruppo.insert(lampo);

    auto flash = [this, lampo](double alpha, double delay) {
        TweenParams p;
        p.props = {{"alpha", alpha}};
        p.time = 100;
        p.delay = delay;
        p.transition = easing::inOutQuad;
        p.group = kAnimGroupMove;
        // A drag on a carousel cancels this group; the screen must not stay white.
        p.onCancel = [lampo](Tween&) { lampo->alpha = 0; };
        banco_.app.ctrans.to(lampo, std::move(p));
    };
    for (int k = 1; k <= 3; ++k) {
        banco_.dopo(k * kSecondo, [this, flash] {
            banco_.suono(21);
            flash(1, 0);
            flash(0, 100);
        });
    }
    // The last flash starts at 3000 ms and takes 100 ms up and 100 down, so the rectangle is
    // removed just as it has faded.
    banco_.dopo(3 * kSecondo + 200, [lampo] { lampo->removeSelf(); });
}

void Orologio::controllaAzione() {
    // A reference to the shared counter: creaPiatto sets it to 0 when a cut is picked, which puts
    // off the next prompt.
    int& s = banco_.partita.secondiInattivo;
    ++s;
    if (s == 20) {
        banco_.suono(banco_.voce(23), 0, kCanaleSollecito);
    } else if (s == 40) {
        banco_.suono(banco_.voce(26), 0, kCanaleSollecito);
    } else if (s == 60) {
        // Starting again from 0 repeats the three prompts every 60 idle seconds.
        s = 0;
        banco_.suono(banco_.voce(27), 0, kCanaleSollecito);
    }
    idle_ = banco_.app.loop.after(kSecondo, [this] { controllaAzione(); });
}

Orologio::Orologio(Banco& banco, std::function<void()> fine)
    : banco_(banco), fine_(std::move(fine)) {}

void Orologio::avviaInattivita() {
    idle_ = banco_.app.loop.after(kSecondo, [this] { controllaAzione(); });
}

void Orologio::sospendi() {
    tick_.pause();
    idle_.pause();
}

void Orologio::riprendi() {
    tick_.resume();
    idle_.resume();
}

// Cancelling the idle timer is what ends the prompts, since controllaAzione schedules itself again
// without checking whether the game is finished.
void Orologio::spegni() {
    tick_.cancel();
    idle_.cancel();
}

void Orologio::smonta() {
    tick_.pause();
    tick_.cancel();
    idle_.pause();
    idle_.cancel();
}

}  // namespace tizzo

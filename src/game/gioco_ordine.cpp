/*
 * Brings an order into the station, from the choice of the dish to the tickets and plates sliding
 * in. entraOrdine runs the whole sequence, and serviOrdine schedules it again two seconds after
 * each serving. The chosen order is kept in combinazione_, which the tickets, the entrances and
 * later the judgement read, so it must be set before any of them.
 */
#include "game/gioco.h"
#include "game/regole/estrazione_ordini.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kScivolata = 500;
constexpr double kBannerFuori = 1800;

}  // namespace

void Gioco::entraOrdine() {
    if (banco_.partita.finita) return;
    auto& st = banco_.app.stato;
    // A grill-mix game has one order.
    if (grillMix() && !banco_.partita.primoOrdine) {
        // The second entry comes after the single order was served, so it ends the game instead of
        // drawing another.
        finePartitia();
        return;
    }
    banco_.partita.primoOrdine = false;
    griglia_.nuovoOrdine();
    biglietti_.rimuoviTesti();
    // serviti grows only for orders judged sufficient, so after a poor dish the same number is
    // shown again: with 3 served, the next order is 4 until one passes.
    const int n = banco_.partita.serviti + 1;
    aggiornaOrdineText(n, banco_.partita.clientiObiettivo);
    animIntro(n, banco_.partita.clientiObiettivo);
    // This must come before scrivi and faiEntrare, which both use the new combinazione_.
    prendiOrdine();
    biglietti_.scrivi(combinazione_, grillMix(), st.stepCotturaGrillMix);
    faiEntrare();
    banco_.suono(11);
    banco_.suono(12, 1000);
    spine_.abilita();
    griglia_.abilitaFiamma();
    piatti_.abilita();
    spine_.nuovoOrdine();
    // The last ticket starts at 1150 ms and slides for 500, so it is in place by 1650, before
    // touches are let through. finita is tested again because a game ended meanwhile has set
    // bloccoCambio to stay shut.
    banco_.dopo(2000, [this] {
        if (!banco_.partita.finita) banco_.partita.bloccoCambio = false;
    });
    // Shown only when neither side goes on a plate: it arrives by 1650 ms and starts to leave at
    // 3000.
    if (!isContornoPiatto(combinazione_.contorno1) && !isContornoPiatto(combinazione_.contorno2)) {
        banco_.anima(nessunContorno_, {{"x", st.middleX - 140}}, kScivolata, 1150,
                     easing::inOutQuad);
        banco_.anima(nessunContorno_, {{"x", -1000}}, kScivolata, 3000, easing::inOutQuad);
    }
}

// Clears the previous preparation, then picks the order by mode: a new one that goes with the
// challenge text, one from the received challenge, or a plain new one for the classic and
// grill-mix games.
void Gioco::prendiOrdine() {
    auto& st = banco_.app.stato;
    resetVariabiliOggettiDaServire();
    switch (banco_.modo) {
        case ModoGioco::Sfidante:
            combinazione_ = addOrdineSfida(st.sfida_stringa, parametri_, banco_.ordini);
            break;
        case ModoGioco::Sfidato: {
            const auto& ordini = configSfida_->ordini;
            // indiceSfida counts from 1: with 5 orders, 1 takes the first and 6 wraps round to the
            // first again. It must be at least 1, configSfida_ must be filled and its list must
            // not be empty.
            const auto i = static_cast<std::size_t>(banco_.partita.indiceSfida - 1) % ordini.size();
            combinazione_ = ordini[i];
            break;
        }
        default:
            combinazione_ =
                creaCombinazione(parametri_, grillMix(), banco_.ordini, st.stepCotturaGrillMix);
            break;
    }
}

void Gioco::faiEntrare() {
    const auto& st = banco_.app.stato;
    const auto& c = combinazione_;
    // On an iPad without a first side, the tickets stop at -50 instead of 0. Ticket 4 needs no
    // shift, as it enters only when that side exists.
    const double o = (st.model == "iPad" && c.contorno1 == 0) ? 50 : 0;
    auto scivola = [this](const std::shared_ptr<DisplayObject>& obj, double x, double delay) {
        banco_.anima(obj, {{"x", x}}, kScivolata, delay, easing::inOutQuad);
    };
    scivola(biglietti_.gruppo(1), -o, 1000);
    scivola(biglietti_.gruppo(2), -o, 1050);
    if (c.contorno2 != 0) {
        scivola(biglietti_.gruppo(3), -o, 1100);
        piatti_.entra(2);
    }
    if (c.contorno1 != 0) {
        scivola(biglietti_.gruppo(4), 0, 1150);
        piatti_.entra(1);
    }
    griglia_.entra();
}

// A challenge shows the points so far, other games the order number over the target. The counter
// is hidden in grill mix but still replaced, so contatoreOrdine_ stays set.
void Gioco::aggiornaOrdineText(int n, int obiettivo) {
    const auto& st = banco_.app.stato;
    std::shared_ptr<Group> testo;
    if (inSfida()) {
        testo = creaNumero(banco_.app, std::to_string(st.punteggio) + " pt", "tipo3", 1, 30);
        testo->x = st.middleX - 135;
    } else {
        testo = creaNumero(banco_.app, std::to_string(n) + "/" + std::to_string(obiettivo), "tipo3",
                           1, 30);
        testo->x = st.middleX - 95;
        testo->visible = !grillMix();
    }
    testo->name = "contatoreOrdine";
    testo->y = 590;
    testo->xScale = testo->yScale = 0.6;
    banco_.sostituisci(contatoreOrdine_, testo);
}

void Gioco::animIntro(int n, int obiettivo) {
    const auto& st = banco_.app.stato;
    if (!inSfida()) {
        if (bannerContatore_) bannerContatore_->removeSelf();
        bannerContatore_ = creaNumero(
            banco_.app, std::to_string(n) + "/" + std::to_string(obiettivo), "tipo3", 1, 30);
        bannerContatore_->name = "bannerContatore";
        bannerContatore_->xScale = bannerContatore_->yScale = 1.5;
        bannerContatore_->x = st.loggato ? 140 : 60;
        bannerContatore_->visible = !grillMix();
        // As children of the banner, counter and badge slide with it and need no animation of
        // their own.
        bannerOrdine_->insert(bannerContatore_);
        if (st.loggato) {
            if (bannerBadge_) bannerBadge_->removeSelf();
            const int badge = grillMix() ? 11 : st.livello;
            bannerBadge_ = qv_util::creaImg(
                banco_.app, "image/gioco/gioco_livello" + qv_util::to5Num(badge, 4) + ".png", -270,
                0);
            bannerBadge_->name = "bannerLivello";
            bannerOrdine_->insert(bannerBadge_);
        }
    }
    const double arrivo = inSfida() ? st.middleX : grillMix() ? st.middleX + 200 : st.middleX + 100;
    // Starts from the right edge on every call: in by 500 ms, still until 1000, out to the left by
    // 1500, then put back at 1800 for the next order.
    bannerOrdine_->x = kBannerFuori;
    auto banner = bannerOrdine_;
    banco_.anima(banner, {{"x", arrivo}}, kScivolata, 0, easing::inOutQuad, kAnimGroupMoveConf);
    banco_.anima(banner, {{"x", -400}}, kScivolata, 1000, easing::inOutQuad, kAnimGroupMoveConf,
                 [banner] { banner->x = kBannerFuori; });
}

void Gioco::changeTextGrillMix(bool done) {
    // A whole dish counts as step 4, whatever step the shared state holds.
    const int step = done ? 4 : banco_.app.stato.stepCotturaGrillMix;
    biglietti_.setTextGrillMix(combinazione_, step, 16);
}

// Covers the grill and the plates only; the glasses are cleared apart, by spine_.svuota() in the
// bin.
void Gioco::resetVariabiliOggettiDaServire() {
    griglia_.azzera();
    piatti_.azzera();
}

}  // namespace tizzo

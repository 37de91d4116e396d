#include "game/estrazione_ordini.h"
#include "game/gioco.h"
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
    if (finita_) return;
    auto& st = app_.stato;
    // 1. A grill-mix game has one order.
    if (grillMix() && !partita_.primoOrdine) {
        finePartitia();
        return;
    }
    // 2.
    partita_.primoOrdine = false;
    oggetti_.cottureMixOk = {};
    tagliere_->alpha = 1;
    // 3.
    biglietti_.rimuoviTesti();
    // 4.
    const int n = partita_.serviti + 1;
    aggiornaOrdineText(n, partita_.clientiObiettivo);
    animIntro(n, partita_.clientiObiettivo);
    // 5.-6.
    prendiOrdine();
    biglietti_.scrivi(combinazione_, grillMix(), st.stepCotturaGrillMix);
    // 7.
    faiEntrare();
    // 8.
    suono(11);
    suono(12, 1000);
    // 9.
    abilitaSpine();
    abilitaFiamma();
    abilitaPiatti();
    oggetti_.versamenti = {};
    oggetti_.versando = {};
    // 10.
    dopo(2000, [this] {
        if (!finita_) partita_.bloccoCambio = false;
    });
    // 11.
    if (!isContornoPiatto(combinazione_.contorno1) && !isContornoPiatto(combinazione_.contorno2)) {
        anima(nessunContorno_, {{"x", st.middleX - 140}}, kScivolata, 1150, easing::inOutQuad);
        anima(nessunContorno_, {{"x", -1000}}, kScivolata, 3000, easing::inOutQuad);
    }
}

void Gioco::prendiOrdine() {
    auto& st = app_.stato;
    resetVariabiliOggettiDaServire();
    switch (modo_) {
        case ModoGioco::Sfidante:
            combinazione_ = addOrdineSfida(st.sfida_stringa, parametri_, app_.platform.random);
            break;
        case ModoGioco::Sfidato: {
            const auto& ordini = configSfida_->ordini;
            const auto i = static_cast<std::size_t>(partita_.indiceSfida - 1) % ordini.size();
            combinazione_ = ordini[i];
            break;
        }
        default:
            combinazione_ = creaCombinazione(parametri_, grillMix(), app_.platform.random,
                                             st.stepCotturaGrillMix);
            break;
    }
}

void Gioco::faiEntrare() {
    const auto& st = app_.stato;
    const auto& c = combinazione_;
    const double o = (st.model == "iPad" && c.contorno1 == 0) ? 50 : 0;
    const double xPiatti = st.middleX + 300;
    auto scivola = [this](const std::shared_ptr<DisplayObject>& obj, double x, double delay) {
        anima(obj, {{"x", x}}, kScivolata, delay, easing::inOutQuad);
    };
    scivola(biglietti_.gruppo(1), -o, 1000);
    scivola(biglietti_.gruppo(2), -o, 1050);
    if (c.contorno2 != 0) {
        scivola(biglietti_.gruppo(3), -o, 1100);
        scivola(piatti_[1], xPiatti, 1300);
    }
    if (c.contorno1 != 0) {
        scivola(biglietti_.gruppo(4), 0, 1150);
        scivola(piatti_[0], xPiatti, 1300);
    }
    scivola(tagliere_, st.middleX + 15, 1150);
}

void Gioco::aggiornaOrdineText(int n, int obiettivo) {
    const auto& st = app_.stato;
    std::shared_ptr<Group> testo;
    if (inSfida()) {
        testo = creaNumero(app_, std::to_string(st.punteggio) + " pt", "tipo3", 1, 30);
        testo->x = st.middleX - 135;
    } else {
        testo =
            creaNumero(app_, std::to_string(n) + "/" + std::to_string(obiettivo), "tipo3", 1, 30);
        testo->x = st.middleX - 95;
        testo->visible = !grillMix();
    }
    testo->name = "contatoreOrdine";
    testo->y = 590;
    testo->xScale = testo->yScale = 0.6;
    sostituisci(contatoreOrdine_, testo);
}

void Gioco::animIntro(int n, int obiettivo) {
    const auto& st = app_.stato;
    if (!inSfida()) {
        if (bannerContatore_) bannerContatore_->removeSelf();
        bannerContatore_ =
            creaNumero(app_, std::to_string(n) + "/" + std::to_string(obiettivo), "tipo3", 1, 30);
        bannerContatore_->name = "bannerContatore";
        bannerContatore_->xScale = bannerContatore_->yScale = 1.5;
        bannerContatore_->x = st.loggato ? 140 : 60;
        bannerContatore_->visible = !grillMix();
        bannerOrdine_->insert(bannerContatore_);
        if (st.loggato) {
            if (bannerBadge_) bannerBadge_->removeSelf();
            const int badge = grillMix() ? 11 : st.livello;
            bannerBadge_ = qv_util::creaImg(
                app_, "image/gioco/gioco_livello" + qv_util::to5Num(badge, 4) + ".png", -270, 0);
            bannerBadge_->name = "bannerLivello";
            bannerOrdine_->insert(bannerBadge_);
        }
    }
    const double arrivo = inSfida() ? st.middleX : grillMix() ? st.middleX + 200 : st.middleX + 100;
    bannerOrdine_->x = kBannerFuori;
    auto banner = bannerOrdine_;
    anima(banner, {{"x", arrivo}}, kScivolata, 0, easing::inOutQuad, kAnimGroupMoveConf);
    anima(banner, {{"x", -400}}, kScivolata, 1000, easing::inOutQuad, kAnimGroupMoveConf,
          [banner] { banner->x = kBannerFuori; });
}

}  // namespace tizzo

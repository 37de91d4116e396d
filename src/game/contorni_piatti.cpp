#include "game/gioco.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kDxContorno = 300;  // from middleX, the centre of the plates
constexpr double kYContorno1 = 350;
constexpr double kYContorno2 = 470;
constexpr int kContornoAlto = 25;  // sits higher on its plate
constexpr double kRialzo = 60;
constexpr double kYAggiunte = -35;  // above the side's centre

std::string figuraAggiunta(int k) {
    return "image/gioco/gioco_aggiunte" + qv_util::to5Num(k, 4) + ".png";
}

}  // namespace

void Gioco::abilitaPiatti() {
    installaPiatto(1);
    installaPiatto(2);
}

void Gioco::disabilitaPiatti() {
    for (auto& tocco : piattoTocco_) tocco.reset();
}

void Gioco::installaPiatto(int piatto) {
    // One listener at most: a new one replaces the old.
    piattoTocco_[piatto - 1] =
        piatti_[piatto - 1]->addTouchListener([this, piatto](const TouchEvent& e) {
            const auto& st = banco_.app.stato;
            if (st.inpausa || banco_.partita.bloccoCambio || banco_.partita.tendinaAperta)
                return false;
            if (e.phase == TouchPhase::Began) {
                banco_.suono(3);
            } else if (e.phase == TouchPhase::Ended) {
                banco_.suono(13);
                banco_.partita.piattoScelto = piatto;
                apriTendina2();
                // One side per plate and order; the bin gives the plate back.
                piattoTocco_[piatto - 1].reset();
            }
            return true;
        });
}

std::shared_ptr<Group>& Gioco::gruppoContorno(int piatto) {
    return piatto == 1 ? oggetti_.gruppoContorno1 : oggetti_.gruppoContorno2;
}

void Gioco::creaContorno(int id) {
    const auto& st = banco_.app.stato;
    const int piatto = banco_.partita.piattoScelto == 1 ? 1 : 2;
    // 1.
    banco_.partita.secondiInattivo = 0;

    // 2.
    auto contorno = banco_.app.stage.newGroup("contorno" + std::to_string(piatto));
    contorno->insert(qv_util::creaImg(
        banco_.app, "image/gioco/cibi_crudi/gioco_cibo" + qv_util::to5Num(id, 4) + ".png", 0, 0));
    // Topping 1 ends on top; all stay transparent until confirmed.
    auto aggiungi = [&](int k, const std::string& path) {
        auto img = qv_util::creaImg(banco_.app, path, 0, kYAggiunte);
        img->name = "aggiunta" + std::to_string(k);
        img->alpha = 0;
        contorno->insert(img);
    };
    if (id == kContornoAggiunte) {
        for (int k = 4; k >= 1; --k) aggiungi(k, figuraAggiunta(k));
    } else if (id == kContornoAggiunta) {
        aggiungi(kAggiuntaDolce, figuraAggiunta(5));
    }

    // 3.
    contorno->x = st.middleX + kDxContorno;
    contorno->y = (piatto == 1 ? kYContorno1 : kYContorno2) - (id == kContornoAlto ? kRialzo : 0);
    contorno->xScale = contorno->yScale = 2;
    contorno->alpha = 0;
    auto& attuale = gruppoContorno(piatto);
    // A plate holds one side: a late placing replaces, it never stacks.
    if (attuale) attuale->removeSelf();
    banco_.gruppo.insert(contorno);
    attuale = contorno;
    (piatto == 1 ? oggetti_.contornoPiatto1 : oggetti_.contornoPiatto2) = id;
    if (piatto == 1 && oggetti_.gruppoContorno2) oggetti_.gruppoContorno2->toFront();
    banco_.anima(contorno, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, 150, 0, easing::inOutQuad);

    // 4.
    if (id == kContornoAggiunte || id == kContornoAggiunta) {
        scelta3Ritardata_ = banco_.app.loop.after(500, [this, piatto, id] {
            if (!banco_.partita.finita) appareScelta3(piatto, id);
        });
    }
}

void Gioco::rimuoviContorni() {
    // A side still on its way would land on the emptied plate, and a ring still to open
    // would hold the station shut for a side that is gone.
    const bool inArrivo = contornoRitardato_.pending() || scelta3Ritardata_.pending();
    contornoRitardato_.cancel();
    scelta3Ritardata_.cancel();
    if (inArrivo) banco_.tendinaSpenta();
    for (int piatto : {1, 2}) {
        auto& g = gruppoContorno(piatto);
        if (g) g->removeSelf();
        g.reset();
    }
    oggetti_.contornoPiatto1 = 0;
    oggetti_.contornoPiatto2 = 0;
    // The toppings were on those sides.
    oggetti_.aggiunteScelte = {};
}

}  // namespace tizzo

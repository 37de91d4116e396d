#include "game/stazione/piatti.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kAttesa = 1500;  // where the plates wait for the first order
constexpr double kYPiatto1 = 360;
constexpr double kYPiatto2 = 480;
constexpr double kVia = 2000;        // where the served plates and sides go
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

Piatti::Piatti(Banco& banco) : banco_(banco) {}

void Piatti::creaPiatti() {
    piatti_[0] =
        banco_.immagine("image/gioco/gioco_piatto.png", kAttesa, kYPiatto1, "piatto_contortno1");
    piatti_[1] =
        banco_.immagine("image/gioco/gioco_piatto.png", kAttesa, kYPiatto2, "piatto_contortno2");
}

void Piatti::abilita() {
    installaPiatto(1);
    installaPiatto(2);
}

void Piatti::disabilita() {
    for (auto& tocco : piattoTocco_) tocco.reset();
}

void Piatti::installaPiatto(int piatto) {
    // One listener at most: a new one replaces the old.
    piattoTocco_[piatto - 1] =
        piatti_[piatto - 1]->addTouchListener([this, piatto](const TouchEvent& e) {
            if (banco_.chiuso()) return false;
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

std::shared_ptr<Group>& Piatti::gruppoContorno(int piatto) {
    return piatto == 1 ? gruppoContorno1_ : gruppoContorno2_;
}

void Piatti::creaContorno(int id) {
    const auto& st = banco_.app.stato;
    const int piatto = banco_.partita.piattoScelto == 1 ? 1 : 2;
    banco_.partita.secondiInattivo = 0;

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

    contorno->x = st.middleX + kDxContorno;
    contorno->y = (piatto == 1 ? kYContorno1 : kYContorno2) - (id == kContornoAlto ? kRialzo : 0);
    contorno->xScale = contorno->yScale = 2;
    contorno->alpha = 0;
    auto& attuale = gruppoContorno(piatto);
    // A plate holds one side: a late placing replaces, it never stacks.
    if (attuale) attuale->removeSelf();
    banco_.gruppo.insert(contorno);
    attuale = contorno;
    (piatto == 1 ? contornoPiatto1_ : contornoPiatto2_) = id;
    if (piatto == 1 && gruppoContorno2_) gruppoContorno2_->toFront();
    banco_.anima(contorno, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, 150, 0, easing::inOutQuad);

    if (id == kContornoAggiunte || id == kContornoAggiunta) {
        scelta3Ritardata_ = banco_.app.loop.after(500, [this, piatto, id] {
            if (!banco_.partita.finita) appareScelta3(piatto, id);
        });
    }
}

void Piatti::rimuoviContorni() {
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
    contornoPiatto1_ = 0;
    contornoPiatto2_ = 0;
    // The toppings were on those sides.
    aggiunteScelte_ = {};
}

void Piatti::entra(int piatto) {
    banco_.anima(piatti_[piatto - 1], {{"x", banco_.app.stato.middleX + kDxContorno}}, 500, 1300,
                 easing::inOutQuad);
}

void Piatti::sgombera() {
    banco_.via(piatti_[0], kVia, 0, false);
    banco_.via(piatti_[1], kVia, 0, false);
    banco_.via(gruppoContorno1_, kVia, 0, true);
    banco_.via(gruppoContorno2_, kVia, 0, true);
}

void Piatti::azzera() {
    contornoPiatto1_ = 0;
    contornoPiatto2_ = 0;
    gruppoContorno1_.reset();
    gruppoContorno2_.reset();
    aggiunteScelte_ = {};
}

void Piatti::daServire(OggettiDaServire& d) const {
    d.contornoPiatto1 = contornoPiatto1_;
    d.contornoPiatto2 = contornoPiatto2_;
    d.aggiunteScelte = aggiunteScelte_;
}

}  // namespace tizzo

/*
 * Runs the meat carousel from the touch on the grill zone to the picked cut. A release on the
 * grill opens the carousel; while it is open, a frame callback moves and scales the items and a
 * touch listener on the background feeds the drag into moto1_. A release on an offered item closes
 * the carousel and passes the cut to creaPiatto. The grill zone drops its own listener on opening,
 * so abilitaFiamma must be called before it can open again.
 */
#include <algorithm>
#include <cmath>

#include "game/stazione/griglia.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kPasso = 250;  // between two items of the meat carousel
constexpr double kYChiuso = 1000;
constexpr double kYAperto = 410;
constexpr double kYCentro = 430;  // the point of the group the scale is measured from
// Edges of the endless loop, in the coordinates of oggettiBar1_, whose origin is at the middle of
// the screen.
constexpr double kSinistra = -100;
constexpr double kDestra = 1300;
constexpr double kCollassato = 0.0001;

std::string id4(int id) {
    return qv_util::to5Num(id, 4);
}

}  // namespace

void Griglia::creaFiamma() {
    fiamma_ = banco_.app.stage.newRect(750, 300, Colour{1, 1, 1, 1});
    fiamma_->name = "fiamma";
    fiamma_->x = 375;
    fiamma_->y = 400;
    fiamma_->visible = false;
    fiamma_->hitTestable = true;
    banco_.gruppo.insert(fiamma_);
}

void Griglia::creaTendina1(const std::vector<int>& carni, std::shared_ptr<DisplayObject> sfondo) {
    const auto& st = banco_.app.stato;
    sfondo_ = std::move(sfondo);
    scelta1bar_ =
        banco_.immagine("image/gioco/gioco_scelta1.png", st.middleX, kYCentro, "scelta1bar");
    scelta1bar_->yScale = kCollassato;
    scelta1bar_->alpha = 0;

    oggettiBar1_ = banco_.app.stage.newGroup("oggettiBar1");
    oggettiBar1_->x = st.middleX;
    banco_.gruppo.insert(oggettiBar1_);
    elementi1_.clear();
    // The index is both the place in the row and, through creaElementoScelta1, the index into
    // sbloccoCarni, so the two tables must keep the same order.
    for (std::size_t i = 0; i < ordineCarni.size(); ++i) {
        const int id = ordineCarni[i];
        const bool offerto = std::find(carni.begin(), carni.end(), id) != carni.end();
        auto el = creaElementoScelta1(static_cast<int>(i), id, offerto);
        el->x = static_cast<double>(i) * kPasso;
        el->y = kYChiuso;
        oggettiBar1_->insert(el);
        elementi1_.push_back(el);
    }
}

std::shared_ptr<Group> Griglia::creaElementoScelta1(int posizione, int id, bool offerto) {
    auto el = banco_.app.stage.newGroup("scelta1_" + std::to_string(id));
    auto aggiungi = [&](const std::string& path, double y) {
        auto img = qv_util::creaImg(banco_.app, path, 0, y);
        el->insert(img);
        return img;
    };
    // A cut not offered returns before the listener is added: it scrolls with the others but
    // cannot be picked.
    if (!offerto) {
        aggiungi("image/gioco/cibi_disabilitati/gioco_cibo" + id4(id) + ".png", 0);
        aggiungi("image/gioco/gioco_sblocco" +
                     id4(sbloccoCarni[static_cast<std::size_t>(posizione)]) + ".png",
                 -160);
        return el;
    }
    // Meats 5 and 7 show the assembled bun.
    const int figura = id == 5 ? 17 : id == 7 ? 18 : id;
    aggiungi("image/gioco/cibi_crudi/gioco_cibo" + id4(figura) + ".png", 0);
    aggiungi("image/gioco/gioco_scelta_etichetta.png", -160);
    aggiungi("image/gioco/gioco_scelta1_etichette_testo" + id4(id) + ".png", -160);

    // The item does not consume the touch: the background sees the same release after it,
    // so the item reads the drag total of this very touch before the background resets it.
    banco_.scope += el->addTouchListener([this, id](const TouchEvent& e) {
        if (e.phase != TouchPhase::Ended) return false;
        if (banco_.app.stato.inpausa || !banco_.partita.tendinaCliccabile ||
            !moto1_.sceltaPossibile())
            return false;
        banco_.suono(3);
        chiudiTendina1();
        creaPiatto(id);
        // The items take 300 ms to drop and the bar 450 ms to fold, delays included; with the flag
        // off, another release in that time picks nothing.
        banco_.partita.tendinaCliccabile = false;
        return false;
    });
    return el;
}

void Griglia::abilitaFiamma() {
    // One listener at most: a new one replaces the old.
    fiammaTocco_ = fiamma_->addTouchListener([this](const TouchEvent& e) {
        if (banco_.chiuso()) return false;
        if (e.phase == TouchPhase::Began) {
            banco_.suono(3);
        } else if (e.phase == TouchPhase::Ended) {
            banco_.suono(13);
            apriTendina1();
            // A classic order gets one cut; the grill comes back with the next order.
            fiammaTocco_.reset();
        }
        return true;
    });
}

void Griglia::disabilitaFiamma() {
    fiammaTocco_.reset();
}

// fineCottura and creaCarneMix call this from a 300 ms timer, and the game may have ended in the
// meantime.
void Griglia::riattivaScleta1() {
    if (!banco_.partita.finita) abilitaFiamma();
}

void Griglia::apriTendina1() {
    banco_.apriTendina(scelta1bar_, oggettiBar1_, elementi1_, "yScale", "y", kYAperto);
    moto1_.apri();
    menu1Frame_ = banco_.app.loop.onFrame([this](double) { onEnterMenu1(); });
    menu1Trascina_ = sfondo_->addTouchListener([this](const TouchEvent& e) {
        if (banco_.app.stato.inpausa) return false;
        // The first contact stops the sliding tweens, which would otherwise go on writing the
        // positions that the drag now controls.
        if (moto1_.tocco(e.phase, e.x)) banco_.app.ctrans.cancelGroup(kAnimGroupMove);
        return true;
    });
}

// passo also slows the motion, so it is called once per frame and its step shared by the items.
// With the carousel open at y = 410, the item at x = 0 is 20 from the centre point and gets scale
// 0.96; one at x = 250 is already at the 0.7 minimum.
void Griglia::onEnterMenu1() {
    const double v = moto1_.passo();
    for (auto& el : elementi1_) {
        el->x =
            avvolgi(el->x + v, kSinistra, kDestra, kPasso * static_cast<double>(elementi1_.size()));
        const double s = scalaPerDistanza(std::hypot(el->x, el->y - kYCentro));
        el->xScale = el->yScale = s;
    }
}

// The frame callback stops at once, so the items keep their last x and scale while they drop.
void Griglia::chiudiTendina1() {
    for (auto& el : elementi1_) banco_.anima(el, {{"y", kYChiuso}}, 150, 150);
    banco_.anima(scelta1bar_, {{"yScale", kCollassato}, {"alpha", 0}}, 150, 300, easing::linear,
                 kAnimGroupGame, [this] { banco_.tendinaSpenta(); });
    menu1Frame_.reset();
    // A pick gets here in the middle of a release that the background still has to see, so its
    // listener is handed over for a later release instead of being reset on the spot.
    banco_.rilasciaDopo(menu1Trascina_);
}

}  // namespace tizzo

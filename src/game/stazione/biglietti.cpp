/*
 * Builds the four order tickets and fills them with pictures and text. crea makes a group for each
 * ticket, parked off to the left, and keeps pointers to its background and picture. scrivi then
 * rewrites all tickets for a new order, and setTextGrillMix can refresh the step on ticket 1
 * alone. Both return at once until crea has run.
 */
#include "game/stazione/biglietti.h"

#include <vector>

#include "rules/biglietti_testi.h"
#include "rules/qv_testo.h"
#include "rules/testi_menu.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// Only the group is parked; its background, picture and text are placed at the ticket's final x,
// so the ticket shows in its place when the group's x is 0.
constexpr double kParcheggio = -1000;
constexpr double kSopraImmagine = 110;
constexpr double kSopraTesto = 20;
constexpr double kLarghezzaTesto = 110;
constexpr double kInterlinea = 18;
constexpr double kFontTesto = 17;
const Colour kGrigio{0.3, 0.3, 0.3};
const Colour kRosso{1, 0, 0};

std::vector<std::string> percorsi(const std::string& prefisso, int quanti) {
    std::vector<std::string> v;
    // Counting from 1 keeps file and frame numbers equal: frame 3 shows picture 3.
    for (int i = 1; i <= quanti; ++i) v.push_back(prefisso + qv_util::to5Num(i, 4) + ".png");
    return v;
}

}  // namespace

Biglietti::Biglietti(App& app) : app_(app) {}

void Biglietti::crea(Group& parent, bool grillMix) {
    const auto& s = app_.stato;
    for (int k = 1; k <= 4; ++k) {
        const int i = k - 1;
        x_[i] = xBiglietto(k, s.middleX, s.leftX, s.model);
        auto g = app_.stage.newGroup("ordine_biglietto" + std::to_string(k));
        g->x = kParcheggio;

        auto sfondo = app_.stage.newFrameAnim(percorsi("image/gioco/gioco_ordine_biglietto", 5));
        sfondo->name = "ordine_sfondo" + std::to_string(k);
        sfondo->x = x_[i];
        sfondo->y = kYBiglietti;
        mostraFrame(*sfondo, frameSfondoBiglietto(k, grillMix, 0));
        g->insert(sfondo);

        auto img =
            app_.stage.newFrameAnim(percorsi("image/gioco/ordine/gioco_elementi_ordine", 32));
        img->name = "ordine_img" + std::to_string(k);
        img->x = x_[i];
        img->y = kYBiglietti - kSopraImmagine;
        g->insert(img);

        parent.insert(g);
        gruppi_[i] = g;
        sfondi_[i] = sfondo;
        immagini_[i] = img;
    }
}

void Biglietti::mostraFrame(FrameAnim& anim, int frame) {
    anim.pause();
    // A frame outside the set leaves the picture as it was.
    if (frame >= 1 && frame <= anim.numFrames()) anim.setFrame(frame);
}

std::shared_ptr<Group> Biglietti::creaTesto(int k, const std::string& testo, Colour colore,
                                            double fontSize) {
    auto t =
        qv_util::testoMultiriga(app_, testo, app_.stato.font, x_[k - 1], kYBiglietti - kSopraTesto,
                                kLarghezzaTesto, colore, "center", "top", fontSize, kInterlinea);
    // Inserted after the background and picture, so the text lies above them. The caller must keep
    // the returned pointer, or the text cannot be removed later.
    gruppi_[k - 1]->insert(t);
    return t;
}

void Biglietti::scriviTesto(int k, const std::string& testo) {
    auto t = creaTesto(k, testo, kGrigio, kFontTesto);
    t->name = "ordine_testo" + std::to_string(k);
    testi_[k - 1] = t;
}

void Biglietti::rimuoviTesti() {
    for (auto& t : testi_) {
        if (t) t->removeSelf();
        t.reset();
    }
    if (testoStep_) testoStep_->removeSelf();
    testoStep_.reset();
}

void Biglietti::scrivi(const Combinazione& c, bool grillMix, int stepCotturaGrillMix) {
    // Checking one group is enough, since crea fills all four in one loop.
    if (!gruppi_[0]) return;
    // Clears all four tickets first, so one without a side in this order does not keep the last
    // order's text.
    rimuoviTesti();
    mostraFrame(*immagini_[0], frameBiglietto1(c, grillMix));
    mostraFrame(*immagini_[1], frameBiglietto2(c));
    for (int k = 1; k <= 4; ++k)
        mostraFrame(*sfondi_[k - 1], frameSfondoBiglietto(k, grillMix, stepCotturaGrillMix));

    if (grillMix) {
        scriviTesto(1, titoloGrillMix());
        // Title and step are separate texts on ticket 1, so a new step leaves the title alone.
        setTextGrillMix(c, stepCotturaGrillMix);
    } else {
        scriviTesto(1, testoBiglietto1(c));
    }
    scriviTesto(2, testoBiglietto2(c));
    // Tickets 3 and 4 stay parked when their plate has no side; they get no text then.
    if (c.contorno2 != 0) {
        // The sides are crossed: contorno2 goes on ticket 3 and contorno1 on ticket 4. An order
        // with sides 0 and 5 therefore writes ticket 3 only.
        mostraFrame(*immagini_[2], frameBiglietto3(c));
        scriviTesto(3, testoBiglietto3(c));
    }
    if (c.contorno1 != 0) {
        mostraFrame(*immagini_[3], frameBiglietto4(c));
        scriviTesto(4, testoBiglietto4(c));
    }
}

void Biglietti::setTextGrillMix(const Combinazione& c, int stepCotturaGrillMix, double fontSize) {
    if (!gruppi_[0]) return;
    if (testoStep_) testoStep_->removeSelf();
    testoStep_.reset();
    mostraFrame(*sfondi_[0], frameSfondoBiglietto(1, true, stepCotturaGrillMix));
    const std::string testo = testoStepBiglietto1(c, stepCotturaGrillMix);
    // The old step text is already gone and the background set, so a step without text leaves just
    // the title.
    if (testo.empty()) return;
    testoStep_ = creaTesto(1, testo, kRosso, fontSize);
    testoStep_->name = "ordine_testo_grillmix";
}

}  // namespace tizzo

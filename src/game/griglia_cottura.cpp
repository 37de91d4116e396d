/*
 * Cooks one cut, from the pick in the menu to the board. creaPiatto notes the choice and
 * creaBistecca lays the piece a moment later, starting a frame handler that fades in the cooked
 * and burnt pictures and moves the cursor. A touch or the last frame leads to fineCottura, which
 * compares the degree with combinazione_, sends the piece off and lets lasciaGriglia stop sound,
 * touch and frames. inCottura is true from the laying to that point and keeps a piece from being
 * finished twice. A pause drops only the frame handler, so cooking goes on from the same frame.
 */
#include "game/gioco.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kCorsaCursore = 210;
constexpr double kFade = 150;

std::string percorsoCibo(const char* cartella, int id) {
    return std::string("image/gioco/") + cartella + "/gioco_cibo" + qv_util::to5Num(id, 4) + ".png";
}

}  // namespace

void Gioco::creaPiatto(int id) {
    banco_.partita.secondiInattivo = 0;
    oggetti_.carneScelta = id;
    // The new cut has not been laid yet, whatever an earlier piece of this order did.
    oggetti_.carnePosata = false;
    // The handle is kept because a pause holds the laying back and leaving for home cancels it.
    posaRitardata_ = banco_.app.loop.after(500, [this, id] { creaBistecca(id); });
}

void Gioco::creaBistecca(int id) {
    const auto& st = banco_.app.stato;
    auto& o = oggetti_;
    // 1.
    o.cotturaGiusta = false;
    sfrigolio_.clear();
    banco_.app.sounds.playAudio(10, 500, kCanaleSfrigolio, 1000, &sfrigolio_);
    banco_.suono(9);
    o.inCottura = true;

    // 2.
    auto pezzo = banco_.app.stage.newGroup("carneOggetto");
    pezzo->insert(qv_util::creaImg(banco_.app, percorsoCibo("cibi_crudi", id), 0, 0));
    // Cooked and burnt lie over the raw picture at alpha 0, so the piece changes by fading in the
    // next layer while the one below stays opaque.
    pezzoCotto_ = qv_util::creaImg(banco_.app, percorsoCibo("cibi_cotti", id), 0, 0);
    pezzoCotto_->alpha = 0;
    pezzo->insert(pezzoCotto_);
    pezzoBruciato_ = qv_util::creaImg(banco_.app, percorsoCibo("cibi_bruciati", id), 0, 0);
    pezzoBruciato_->alpha = 0;
    pezzo->insert(pezzoBruciato_);
    pezzo->x = st.middleX - 310;
    pezzo->y = 410;
    pezzo->xScale = pezzo->yScale = 2;
    pezzo->alpha = 0;
    banco_.gruppo.insert(pezzo);
    // The piece drops from double size onto the grill, and carnePosata turns true only when this
    // tween ends.
    banco_.anima(pezzo, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, 150, 0, easing::inOutQuad,
                 kAnimGroupGame, [this] { posa(); });

    // 3.
    cursore_->x = st.middleX - 420;
    for (auto& strumento : {std::static_pointer_cast<DisplayObject>(fumo_),
                            std::static_pointer_cast<DisplayObject>(barra_),
                            std::static_pointer_cast<DisplayObject>(cursore_)})
        banco_.anima(strumento, {{"alpha", 1}}, kFade);

    // 4.
    frameCottura_ = 0;
    cottura_ = banco_.app.loop.onFrame([this](double) { onEnterCottura(); });

    // 5.
    pezzoTocco_ = pezzo->addTouchListener([this](const TouchEvent& e) {
        // Refused during a pause or under an open menu. Otherwise every phase is claimed, but only
        // the release takes the piece off.
        if (banco_.app.stato.inpausa || banco_.partita.tendinaAperta) return false;
        if (e.phase == TouchPhase::Ended) fineCottura();
        return true;
    });

    // 6.
    o.carneOggetto = pezzo;
}

void Gioco::posa() {
    oggetti_.carnePosata = true;
}

void Gioco::onEnterCottura() {
    // Counts from 1. With n = kFramePerStadio, frame n shows the cooked picture in full, and frame
    // 1.5n has the burnt one at half over it.
    const int f = ++frameCottura_;
    if (f <= kFramePerStadio) {
        pezzoCotto_->alpha = static_cast<double>(f) / kFramePerStadio;
    } else if (f <= 2 * kFramePerStadio) {
        pezzoBruciato_->alpha = static_cast<double>(f - kFramePerStadio) / kFramePerStadio;
    }
    if (f <= 2 * kFramePerStadio) {
        // The cursor covers 210 over both stages: 105 at the end of the first, all of it at the
        // end of the second.
        cursore_->x = banco_.app.stato.middleX - 420 + kCorsaCursore * f / (2 * kFramePerStadio);
    } else {
        // Reached on frame 2n + 1, one after the piece is fully burnt, if nobody has taken it off.
        fineCottura();
    }
}

void Gioco::fineCottura() {
    auto& st = banco_.app.stato;
    auto& o = oggetti_;
    // A piece comes off once: by touch, by serving, or burnt out.
    if (!o.inCottura || !o.carneOggetto || !pezzoCotto_ || !pezzoBruciato_) return;
    // A reference of its own, so the tweens below move this piece whatever o.carneOggetto holds by
    // then.
    auto pezzo = o.carneOggetto;
    const int f = frameCottura_;
    // Degree 0 is ruled out in both comparisons below, so it never counts as right, even against a
    // 0 in the combination.
    const int grado = gradoAlFrame(f);
    const int step = st.stepCotturaGrillMix;
    const bool stepValido = step >= 0 && step < 4;

    // 1.
    if (grillMix()) {
        if (stepValido && grado != 0 && grado == combinazione_.cottureMix[step])
            o.cottureMixOk[step] = true;
    } else if (grado != 0 && grado == combinazione_.cottura) {
        o.cotturaGiusta = true;
    }

    // 2.
    const bool sullaGriglia = pezzo->x < st.middleX;
    // A piece is laid at middleX - 310 and the board is at middleX + 20, so sullaGriglia keeps one
    // already on the board from being sent again. Grill mix goes by the cut instead.
    if (grillMix()) {
        if (stepValido && o.carneScelta == combinazione_.tagliMix[step]) {
            // The right cut moves the mix on even when its degree was missed: after the first
            // piece the step goes from 0 to 1, and creaCarneMix gets the 1.
            ++st.stepCotturaGrillMix;
            creaCarneMix(st.stepCotturaGrillMix, f);
        } else {
            // The step does not move, so the same cut is still wanted from the next pick.
            ++o.tagliErrati;
            esceTaglioErrato();
            riattiva_ = banco_.app.loop.after(300, [this] { riattivaScleta1(); });
        }
        esceVersoTagliere(pezzo, true);
    } else if ((o.carneScelta == 5 || o.carneScelta == 7) && sullaGriglia) {
        creaPanino(o.carneScelta);
        esceVersoTagliere(pezzo, true);
    } else if (sullaGriglia) {
        esceVersoTagliere(pezzo, false);
    }

    // 3.-4.
    o.cotturaFinita = true;
    lasciaGriglia();
    banco_.suono(11);
}

// Does nothing unless inCottura is set, so the flag must be cleared here and not by a caller
// beforehand, or sizzle, touch and frame handler would all stay on.
void Gioco::lasciaGriglia() {
    if (!oggetti_.inCottura) return;
    sfrigolio_.clear();
    banco_.app.sounds.stopAudio(kCanaleSfrigolio);
    oggetti_.inCottura = false;
    pezzoTocco_.reset();
    cottura_.reset();
    spegniStrumentiCottura();
}

void Gioco::spegniStrumentiCottura() {
    for (auto& strumento : {std::static_pointer_cast<DisplayObject>(fumo_),
                            std::static_pointer_cast<DisplayObject>(barra_),
                            std::static_pointer_cast<DisplayObject>(cursore_)})
        banco_.anima(strumento, {{"alpha", 0}}, kFade);
}

void Gioco::esceVersoTagliere(const std::shared_ptr<DisplayObject>& pezzo, bool svanisce) {
    const auto& st = banco_.app.stato;
    const double x = st.middleX + 20, y = 420;
    if (svanisce) {
        banco_.anima(pezzo, {{"x", x}, {"y", y}}, 300, 300);
        // Waits 300 and lasts 300 like the move above, so the piece is removed as it arrives, at
        // 600.
        banco_.anima(pezzo, {{"xScale", 2}, {"yScale", 2}, {"alpha", 0}}, 300, 300, easing::outQuad,
                     kAnimGroupGame, [pezzo] { pezzo->removeSelf(); });
        return;
    }
    // It hops onto the board: up to twice its size and back while it travels.
    banco_.anima(pezzo, {{"x", x}, {"y", y}}, 600);
    banco_.anima(pezzo, {{"xScale", 2}, {"yScale", 2}}, 300, 0, easing::outQuad);
    // Starts at 301, just after the growth ends at 300, so the two scale tweens never pull against
    // each other.
    banco_.anima(pezzo, {{"xScale", 1}, {"yScale", 1}}, 300, 301, easing::inQuad);
}

void Gioco::sospendiCottura() {
    cottura_.reset();
}

void Gioco::riprendiCottura() {
    // The active test keeps a second handler from being added, which would count two frames at a
    // time and cook twice as fast. With nothing on the grill there is nothing to resume.
    if (oggetti_.inCottura && !cottura_.active())
        cottura_ = banco_.app.loop.onFrame([this](double) { onEnterCottura(); });
}

}  // namespace tizzo

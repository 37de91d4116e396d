/*
 * Cooks one piece from the pick to its exit. creaPiatto starts a delay, creaBistecca lays the
 * piece and starts the frame callback, and onEnterCottura advances the look and the cursor until a
 * touch or the last frame calls fineCottura. That method judges the degree, sends the piece off
 * and ends with lasciaGriglia. inCottura_ guards the whole path: it is set when the piece is laid,
 * and once it is cleared a further fineCottura or lasciaGriglia does nothing.
 */
#include "game/stazione/griglia.h"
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

// Picking a cut counts as activity, so the idle counter that Orologio advances starts again from
// 0.
void Griglia::creaPiatto(int id) {
    banco_.partita.secondiInattivo = 0;
    carneScelta_ = id;
    // The new cut has not been laid yet, whatever an earlier piece of this order did.
    carnePosata_ = false;
    posaRitardata_ = banco_.app.loop.after(500, [this, id] { creaBistecca(id); });
}

void Griglia::creaBistecca(int id) {
    const auto& st = banco_.app.stato;
    cotturaGiusta_ = false;
    // Drops a sizzle still waiting from an earlier piece before the new one is scheduled.
    sfrigolio_.clear();
    banco_.app.sounds.playAudio(10, 500, kCanaleSfrigolio, 1000, &sfrigolio_);
    banco_.suono(9);
    inCottura_ = true;

    auto pezzo = banco_.app.stage.newGroup("carneOggetto");
    // Three pictures lie on top of each other: raw at the bottom, then cooked and burnt, both
    // transparent. Cooking only raises the alpha of the upper two.
    pezzo->insert(qv_util::creaImg(banco_.app, percorsoCibo("cibi_crudi", id), 0, 0));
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
    // carnePosata_ turns true only when this 150 ms landing ends, so inPosa still holds during it
    // although the frames are already counted.
    banco_.anima(pezzo, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, 150, 0, easing::inOutQuad,
                 kAnimGroupGame, [this] { posa(); });

    cursore_->x = st.middleX - 420;
    for (auto& strumento : {std::static_pointer_cast<DisplayObject>(fumo_),
                            std::static_pointer_cast<DisplayObject>(barra_),
                            std::static_pointer_cast<DisplayObject>(cursore_)})
        banco_.anima(strumento, {{"alpha", 1}}, kFade);

    frameCottura_ = 0;
    cottura_ = banco_.app.loop.onFrame([this](double) { onEnterCottura(); });

    pezzoTocco_ = pezzo->addTouchListener([this](const TouchEvent& e) {
        if (banco_.app.stato.inpausa || banco_.partita.tendinaAperta) return false;
        if (e.phase == TouchPhase::Ended) fineCottura();
        return true;
    });

    carneOggetto_ = pezzo;
}

void Griglia::posa() {
    carnePosata_ = true;
}

// Two stages of kFramePerStadio frames. At the end of the first the cooked picture is opaque and
// the cursor has gone 105 of its 210; at the end of the second the burnt one is opaque and the
// cursor is at middleX - 210. One frame later the piece comes off by itself.
void Griglia::onEnterCottura() {
    const int f = ++frameCottura_;
    if (f <= kFramePerStadio) {
        pezzoCotto_->alpha = static_cast<double>(f) / kFramePerStadio;
    } else if (f <= 2 * kFramePerStadio) {
        pezzoBruciato_->alpha = static_cast<double>(f - kFramePerStadio) / kFramePerStadio;
    }
    if (f <= 2 * kFramePerStadio) {
        cursore_->x = banco_.app.stato.middleX - 420 + kCorsaCursore * f / (2 * kFramePerStadio);
    } else {
        fineCottura();
    }
}

void Griglia::fineCottura() {
    auto& st = banco_.app.stato;
    // A piece comes off once: by touch, by serving, or burnt out.
    if (!inCottura_ || !carneOggetto_ || !pezzoCotto_ || !pezzoBruciato_) return;
    // Kept in a local because creaPanino puts the bun plate into carneOggetto_, while the piece
    // from the grill still has to be animated away.
    auto pezzo = carneOggetto_;
    const int f = frameCottura_;
    const int grado = gradoAlFrame(f);
    // The step is read before it advances below, so the degree and the cut are both compared with
    // the step the piece was cooked for.
    const int step = st.stepCotturaGrillMix;
    const bool stepValido = step >= 0 && step < 4;

    if (banco_.grillMix()) {
        if (stepValido && grado != 0 && grado == combinazione_.cottureMix[step])
            cottureMixOk_[step] = true;
    } else if (grado != 0 && grado == combinazione_.cottura) {
        cotturaGiusta_ = true;
    }

    const bool sullaGriglia = pezzo->x < st.middleX;
    if (banco_.grillMix()) {
        // The right cut advances the step first, so creaCarneMix receives 1 to 4. A wrong one
        // leaves the step as it is, and the same cut is awaited again.
        if (stepValido && carneScelta_ == combinazione_.tagliMix[step]) {
            ++st.stepCotturaGrillMix;
            creaCarneMix(st.stepCotturaGrillMix, f);
        } else {
            ++tagliErrati_;
            esceTaglioErrato();
            riattiva_ = banco_.app.loop.after(300, [this] { riattivaScleta1(); });
        }
        // Right or wrong, the grill's piece fades out; what remains on the board are the separate
        // pictures made by creaCarneMix.
        esceVersoTagliere(pezzo, true);
    } else if ((carneScelta_ == 5 || carneScelta_ == 7) && sullaGriglia) {
        creaPanino(carneScelta_);
        esceVersoTagliere(pezzo, true);
    } else if (sullaGriglia) {
        esceVersoTagliere(pezzo, false);
    }

    cotturaFinita_ = true;
    lasciaGriglia();
    banco_.suono(11);
}

void Griglia::lasciaGriglia() {
    if (!inCottura_) return;
    // Clearing the scope cancels a sizzle not yet started; stopping the channel ends one already
    // playing. Both are needed, since the piece may leave before or after the sound begins.
    sfrigolio_.clear();
    banco_.app.sounds.stopAudio(kCanaleSfrigolio);
    inCottura_ = false;
    pezzoTocco_.reset();
    cottura_.reset();
    spegniStrumentiCottura();
}

void Griglia::spegniStrumentiCottura() {
    for (auto& strumento : {std::static_pointer_cast<DisplayObject>(fumo_),
                            std::static_pointer_cast<DisplayObject>(barra_),
                            std::static_pointer_cast<DisplayObject>(cursore_)})
        banco_.anima(strumento, {{"alpha", 0}}, kFade);
}

void Griglia::esceVersoTagliere(const std::shared_ptr<DisplayObject>& pezzo, bool svanisce) {
    const auto& st = banco_.app.stato;
    const double x = st.middleX + 20, y = 420;
    if (svanisce) {
        banco_.anima(pezzo, {{"x", x}, {"y", y}}, 300, 300);
        // The callback holds its own pointer, so the piece can still be removed after
        // carneOggetto_ has been replaced or reset.
        banco_.anima(pezzo, {{"xScale", 2}, {"yScale", 2}, {"alpha", 0}}, 300, 300, easing::outQuad,
                     kAnimGroupGame, [pezzo] { pezzo->removeSelf(); });
        return;
    }
    // It hops onto the board: up to twice its size and back while it travels.
    banco_.anima(pezzo, {{"x", x}, {"y", y}}, 600);
    banco_.anima(pezzo, {{"xScale", 2}, {"yScale", 2}}, 300, 0, easing::outQuad);
    // Starts at 301 ms, just after the growing tween ends, so the two do not write the scale at
    // the same time.
    banco_.anima(pezzo, {{"xScale", 1}, {"yScale", 1}}, 300, 301, easing::inQuad);
}

// Only the frame callback goes; frameCottura_ keeps its count, and riprendi continues the cooking
// from the same frame.
void Griglia::sospendi() {
    posaRitardata_.pause();
    cottura_.reset();
}

void Griglia::riprendi() {
    posaRitardata_.resume();
    if (inCottura_ && !cottura_.active())
        cottura_ = banco_.app.loop.onFrame([this](double) { onEnterCottura(); });
}

}  // namespace tizzo

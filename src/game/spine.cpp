#include <string>
#include <vector>

#include "game/gioco.h"
#include "rules/qv_testo.h"
#include "shell/app.h"

namespace tizzo {

namespace {

constexpr int kCanaleSpina = 2;
constexpr int kSuonoSpina = 20;
constexpr double kXArrivo = 1400;  // where a glass waits before it slides under its tap
constexpr double kYBicchiere = 200;
constexpr double kScivolata = 500;
// 60 pictures, each shown for three display frames: 180 frames of pour.
constexpr int kFotoVersata = 60;
constexpr int kFramePerFoto = 3;

std::vector<std::string> fotoVersata(int tap) {
    // Taps 1 and 2 share the first pour set, tap 3 has its own.
    const std::string set = tap == 3 ? "2" : "1";
    const std::string prefisso = "image/gioco/versa" + set + "/gioco_versa" + set + "_";
    std::vector<std::string> v;
    for (int i = 1; i <= kFotoVersata; ++i) v.push_back(prefisso + qv_util::to5Num(i, 4) + ".png");
    return v;
}

std::size_t indice(int tap) {
    return static_cast<std::size_t>(tap - 1);
}

bool tapValido(int tap) {
    return tap >= 1 && tap <= 3;
}

}  // namespace

void Gioco::abilitaSpine() {
    for (int tap = 1; tap <= 3; ++tap) installaSpina(tap);
}

void Gioco::disabilitaSpine() {
    for (auto& h : spinaTocco_) h.reset();
    // The taps shut when the order leaves: a glass touched just before pours no more and
    // its sound does not start after the station was cleared.
    for (auto& t : avvioVersa_) t.cancel();
    suonoVersa_.clear();
}

void Gioco::installaSpina(int tap) {
    // One listener per tap: a new one replaces the old.
    spinaTocco_[indice(tap)] =
        spine_[indice(tap)]->addTouchListener([this, tap](const TouchEvent& e) {
            const auto& st = app_.stato;
            if (st.inpausa || partita_.bloccoCambio || partita_.tendinaAperta) return false;
            if (e.phase == TouchPhase::Began) {
                suono(3);
            } else if (e.phase == TouchPhase::Ended) {
                if (oggetti_.versando[indice(tap)])
                    stopBibita(tap);
                else
                    startBibita(tap);
            }
            return true;
        });
}

void Gioco::startBibita(int tap) {
    if (!tapValido(tap) || finita_) return;
    const auto& st = app_.stato;
    // 1.
    creaBibita(tap);
    rimettiDavanti();
    // 2.
    partita_.secondiInattivo = 0;
    app_.sounds.playAudio(kSuonoSpina, kScivolata, kCanaleSpina, 0, &suonoVersa_);
    oggetti_.versando[indice(tap)] = true;
    if (!cola_.active()) cola_ = app_.loop.onFrame([this](double) { onEnterCola(); });
    // 3.
    anima(oggetti_.versamenti[indice(tap)]->anim, {{"x", st.middleX + 106 + (tap - 1) * 130}},
          kScivolata, 0, easing::inOutQuad);
    avvioVersa_[indice(tap)] = app_.loop.after(kScivolata, [this, tap] { iniziaAAVersare(tap); });
}

void Gioco::creaBibita(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = oggetti_.versamenti[indice(tap)];
    // A glass left from before is replaced, never stacked under the new one.
    if (voce && voce->anim) voce->anim->removeSelf();
    auto anim = app_.stage.newFrameAnim(fotoVersata(tap), kFramePerFoto);
    anim->name = "bicchiere" + std::to_string(tap);
    anim->x = kXArrivo;
    anim->y = kYBicchiere;
    anim->loop = false;
    anim->pause();
    anim->setFrame(1);
    gruppo_.insert(anim);
    voce = Bicchiere{anim, 26 + tap, false};
}

// The new glass goes behind the station: the pictures it must pass under come to the front
// again, and what lies on the board and plates in front of those.
void Gioco::rimettiDavanti() {
    const std::vector<std::shared_ptr<DisplayObject>> davanti = {
        tagliere_, piatti_[0], piatti_[1],      spine_[0],      spine_[1],
        spine_[2], tasti_[2],  puntonePiccolo_, orologioTesto_, contatoreOrdine_,
    };
    for (const auto& o : davanti)
        if (o) o->toFront();
    if (oggetti_.carneOggetto) oggetti_.carneOggetto->toFront();
    if (oggetti_.gruppoContorno1) oggetti_.gruppoContorno1->toFront();
    if (oggetti_.gruppoContorno2) oggetti_.gruppoContorno2->toFront();
    for (auto& pezzo : pezziTagliere_) pezzo->toFront();
}

void Gioco::iniziaAAVersare(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = oggetti_.versamenti[indice(tap)];
    // Served or thrown away meanwhile: that glass pours no more.
    if (!voce || !voce->anim || voce->fermato) return;
    voce->anim->play();
}

void Gioco::stopBibita(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = oggetti_.versamenti[indice(tap)];
    if (!voce || !voce->anim || voce->fermato) return;
    if (voce->frame() <= 1) return;
    partita_.secondiInattivo = 0;
    // One channel for every tap: stopping one silences them all.
    app_.sounds.stopAudio(kCanaleSpina);
    voce->anim->pause();
    oggetti_.versando[indice(tap)] = false;
    // One pour per order, until the bin.
    spinaTocco_[indice(tap)].reset();
    voce->fermato = true;
}

void Gioco::onEnterCola() {
    bool versa = false;
    for (int tap = 1; tap <= 3; ++tap) {
        auto& voce = oggetti_.versamenti[indice(tap)];
        if (!voce || !voce->anim || voce->fermato) continue;
        if (voce->frame() >= voce->anim->numFrames())
            stopBibita(tap);
        else
            versa = true;
    }
    if (!versa) cola_.reset();
}

}  // namespace tizzo

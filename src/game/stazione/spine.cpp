#include "game/stazione/spine.h"

#include <string>
#include <vector>

#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/canali_audio.h"

namespace tizzo {

namespace {

constexpr int kSuonoSpina = 20;
constexpr double kYSpine = 65;
constexpr double kFuoriDestra = 2000;  // where the served glasses go
constexpr double kSgombero = 500;
constexpr double kXBicchiereVia = 1400;  // where the binned glasses go
constexpr double kXArrivo = 1400;        // where a glass waits before it slides under its tap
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

Spine::Spine(Banco& banco, std::function<void()> rimettiDavanti)
    : banco_(banco), rimettiDavanti_(std::move(rimettiDavanti)) {}

void Spine::crea() {
    const double mx = banco_.app.stato.middleX;
    for (int k = 1; k <= 3; ++k)
        spine_[indice(k)] =
            banco_.immagine("image/gioco/gioco_spina" + qv_util::to5Num(k, 4) + ".png",
                            mx + 106 + (k - 1) * 130, kYSpine, "spina" + std::to_string(k));
}

void Spine::abilita() {
    for (int tap = 1; tap <= 3; ++tap) installaSpina(tap);
}

void Spine::disabilita() {
    for (auto& h : spinaTocco_) h.reset();
    // The taps shut when the order leaves: a glass touched just before pours no more and
    // its sound does not start after the station was cleared.
    for (auto& t : avvioVersa_) t.cancel();
    suonoVersa_.clear();
}

void Spine::installaSpina(int tap) {
    // One listener per tap: a new one replaces the old.
    spinaTocco_[indice(tap)] =
        spine_[indice(tap)]->addTouchListener([this, tap](const TouchEvent& e) {
            if (banco_.chiuso()) return false;
            if (e.phase == TouchPhase::Began) {
                banco_.suono(3);
            } else if (e.phase == TouchPhase::Ended) {
                if (versando_[indice(tap)])
                    stopBibita(tap);
                else
                    startBibita(tap);
            }
            return true;
        });
}

void Spine::startBibita(int tap) {
    if (!tapValido(tap) || banco_.partita.finita) return;
    const auto& st = banco_.app.stato;
    // 1.
    creaBibita(tap);
    rimettiDavanti_();
    // 2.
    banco_.partita.secondiInattivo = 0;
    banco_.app.sounds.playAudio(kSuonoSpina, kScivolata, kCanaleSpina, 0, &suonoVersa_);
    versando_[indice(tap)] = true;
    if (!cola_.active()) cola_ = banco_.app.loop.onFrame([this](double) { onEnterCola(); });
    // 3.
    banco_.anima(versamenti_[indice(tap)]->anim, {{"x", st.middleX + 106 + (tap - 1) * 130}},
                 kScivolata, 0, easing::inOutQuad);
    avvioVersa_[indice(tap)] =
        banco_.app.loop.after(kScivolata, [this, tap] { iniziaAAVersare(tap); });
}

void Spine::creaBibita(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = versamenti_[indice(tap)];
    // A glass left from before is replaced, never stacked under the new one.
    if (voce && voce->anim) voce->anim->removeSelf();
    auto anim = banco_.app.stage.newFrameAnim(fotoVersata(tap), kFramePerFoto);
    anim->name = "bicchiere" + std::to_string(tap);
    anim->x = kXArrivo;
    anim->y = kYBicchiere;
    anim->loop = false;
    anim->pause();
    anim->setFrame(1);
    banco_.gruppo.insert(anim);
    voce = Bicchiere{anim, 26 + tap, false};
}

void Spine::iniziaAAVersare(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = versamenti_[indice(tap)];
    // Served or thrown away meanwhile: that glass pours no more.
    if (!voce || !voce->anim || voce->fermato) return;
    voce->anim->play();
}

void Spine::stopBibita(int tap) {
    if (!tapValido(tap)) return;
    auto& voce = versamenti_[indice(tap)];
    if (!voce || !voce->anim || voce->fermato) return;
    if (voce->frame() <= 1) return;
    banco_.partita.secondiInattivo = 0;
    // One channel for every tap: stopping one silences them all.
    banco_.app.sounds.stopAudio(kCanaleSpina);
    voce->anim->pause();
    versando_[indice(tap)] = false;
    // One pour per order, until the bin.
    spinaTocco_[indice(tap)].reset();
    voce->fermato = true;
}

void Spine::onEnterCola() {
    bool versa = false;
    for (int tap = 1; tap <= 3; ++tap) {
        auto& voce = versamenti_[indice(tap)];
        if (!voce || !voce->anim || voce->fermato) continue;
        if (voce->frame() >= voce->anim->numFrames())
            stopBibita(tap);
        else
            versa = true;
    }
    if (!versa) cola_.reset();
}

void Spine::nuovoOrdine() {
    versamenti_ = {};
    versando_ = {};
}

void Spine::sgombera() {
    bool versava = false;
    for (int tap = 1; tap <= 3; ++tap) {
        auto& b = versamenti_[indice(tap)];
        if (!b || !b->anim) continue;
        b->anim->pause();
        b->fermato = true;
        versava = versava || versando_[indice(tap)];
        versando_[indice(tap)] = false;
        std::shared_ptr<DisplayObject> o = b->anim;
        banco_.anima(o, {{"x", kFuoriDestra}}, kSgombero, 300 - 100 * tap, easing::inOutQuad,
                     kAnimGroupGame, [o] { o->removeSelf(); });
    }
    if (versava) banco_.app.sounds.stopAudio(kCanaleSpina);
}

void Spine::svuota() {
    banco_.app.sounds.stopAudio(kCanaleSpina);
    suonoVersa_.clear();
    for (int tap = 1; tap <= 3; ++tap) {
        avvioVersa_[indice(tap)].cancel();
        auto& b = versamenti_[indice(tap)];
        if (!b || !b->anim) continue;
        auto anim = b->anim;
        anim->pause();
        banco_.anima(anim, {{"x", kXBicchiereVia}}, kScivolata, 0, easing::inOutQuad,
                     kAnimGroupGame, [anim] { anim->removeSelf(); });
    }
    abilita();
    versando_ = {};
    versamenti_ = {};
    cola_.reset();
}

}  // namespace tizzo

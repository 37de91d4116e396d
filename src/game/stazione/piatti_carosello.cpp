#include <algorithm>

#include "game/stazione/piatti.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kPasso = 200;  // between two items of the side carousel
constexpr double kXChiuso = 1500;
constexpr double kDxAperto = 300;  // from middleX, over the plates
constexpr double kSopra = -100;
constexpr double kSotto = 740;
constexpr double kCollassato = 0.0001;

std::string id4(int id) {
    return qv_util::to5Num(id, 4);
}

}  // namespace

void Piatti::creaTendina2(const std::vector<int>& contorni, std::shared_ptr<DisplayObject> sfondo) {
    const auto& st = banco_.app.stato;
    sfondo_ = std::move(sfondo);
    scelta2bar_ = banco_.immagine("image/gioco/gioco_scelta2.png", st.middleX + kDxAperto,
                                  st.middleY, "scelta2bar");
    scelta2bar_->xScale = kCollassato;
    scelta2bar_->alpha = 0;

    oggettiBar2_ = banco_.app.stage.newGroup("oggettiBar2");
    banco_.gruppo.insert(oggettiBar2_);
    elementi2_.clear();
    for (std::size_t i = 0; i < ordineContorni.size(); ++i) {
        const int id = ordineContorni[i];
        const bool offerto = std::find(contorni.begin(), contorni.end(), id) != contorni.end();
        auto el = creaElementoScelta2(static_cast<int>(i), id, offerto);
        el->x = kXChiuso;
        el->y = static_cast<double>(i) * kPasso + 100;
        oggettiBar2_->insert(el);
        elementi2_.push_back(el);
    }
}

std::shared_ptr<Group> Piatti::creaElementoScelta2(int posizione, int id, bool offerto) {
    auto el = banco_.app.stage.newGroup("scelta2_" + std::to_string(id));
    if (!offerto) {
        el->insert(qv_util::creaImg(
            banco_.app, "image/gioco/cibi_disabilitati/gioco_cibo" + id4(id) + ".png", 0));
        // The column is narrow and the items close together: the label lies across the
        // greyed side rather than above it.
        el->insert(qv_util::creaImg(banco_.app,
                                    "image/gioco/gioco_sblocco" +
                                        id4(sbloccoContorni[static_cast<std::size_t>(posizione)]) +
                                        ".png",
                                    0));
        return el;
    }
    el->insert(
        qv_util::creaImg(banco_.app, "image/gioco/cibi_crudi/gioco_cibo" + id4(id) + ".png", 0));

    // As in the meat carousel, the item leaves the touch to the background too, and sees
    // the release first: it reads this touch's drag total before the background resets it.
    banco_.scope += el->addTouchListener([this, id](const TouchEvent& e) {
        if (e.phase != TouchPhase::Ended) return false;
        if (banco_.app.stato.inpausa || !banco_.partita.tendinaCliccabile ||
            !moto2_.sceltaPossibile())
            return false;
        banco_.suono(3);
        chiudiTendina2(id);
        contornoRitardato_ = banco_.app.loop.after(500, [this, id] {
            if (!banco_.partita.finita) creaContorno(id);
        });
        banco_.partita.tendinaCliccabile = false;
        return false;
    });
    return el;
}

void Piatti::apriTendina2() {
    banco_.apriTendina(scelta2bar_, oggettiBar2_, elementi2_, "xScale", "x",
                       banco_.app.stato.middleX + kDxAperto);
    moto2_.apri();
    menu2Frame_ = banco_.app.loop.onFrame([this](double) { onEnterMenu2(); });
    menu2Trascina_ = sfondo_->addTouchListener([this](const TouchEvent& e) {
        if (banco_.app.stato.inpausa) return false;
        if (moto2_.tocco(e.phase, e.y)) banco_.app.ctrans.cancelGroup(kAnimGroupMove);
        return true;
    });
}

void Piatti::onEnterMenu2() {
    const double v = moto2_.passo();
    const double giro = kPasso * static_cast<double>(elementi2_.size());
    // Every item stays inside [kSotto - giro, kSotto], one loop tall, so the eleven keep
    // their spacing round the loop: the stretch above kSopra is the hidden part of it.
    for (auto& el : elementi2_) el->y = avvolgi(el->y + v, kSopra, kSotto, giro);
}

void Piatti::chiudiTendina2(int id) {
    for (auto& el : elementi2_) banco_.anima(el, {{"x", kXChiuso}}, 150, 150);
    banco_.anima(scelta2bar_, {{"xScale", kCollassato}, {"alpha", 0}}, 150, 300);
    // Sides with toppings keep the station shut until their ring closes.
    if (id != kContornoAggiunte && id != kContornoAggiunta)
        banco_.dopo(500, [this] { banco_.tendinaSpenta(); });
    menu2Frame_.reset();
    banco_.rilasciaDopo(menu2Trascina_);
}

}  // namespace tizzo

/*
 * Runs the topping ring for sides that carry toppings. creaTendina3 builds the bar, five bubbles
 * and five pictures collapsed, and has to run before any other method here, since they use those
 * objects unchecked. appareScelta3 places the ring by the chosen plate, plays the opening and lets
 * touches in only after a delay. The first four bubbles then toggle, their current frame being the
 * only record of the choice, until the fifth closes the ring and passes the choice to
 * settaAggiunte. That stores the toppings for the order and reveals the matching pictures on the
 * side.
 */
#include "game/stazione/piatti.h"
#include "rules/catalogo.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/canali_audio.h"

namespace tizzo {

namespace {

constexpr double kCollassato = 0.0001;
constexpr double kRuotata = 45;
// One beat of the ring, in milliseconds: both the opening and the closing are timed in multiples
// of it.
constexpr double kPasso = 150;
constexpr double kDxBarra = 260;
constexpr int kConferma = 5;  // the fifth bubble confirms
constexpr int kBollaSpenta = 1;
constexpr int kBollaAccesa = 2;
constexpr int kFiguraAggiuntaDolce = 6;

struct Posto {
    double dx;  // from middleX
    double y;
};

// The five places of the ring round each plate, and the height of its bar.
struct Disposizione {
    std::array<Posto, 5> posti;
    double yBarra;
};

// Plate 2 has the same ring 120 lower, so the first place moves from 250 to 370 and the bar from
// 330 to 450. Any number other than 1 gets plate 2's layout.
const Disposizione& disposizione(int piatto) {
    static const Disposizione piatto1{
        {{{380, 250}, {285, 205}, {180, 220}, {120, 305}, {170, 400}}}, 330};
    static const Disposizione piatto2{
        {{{380, 370}, {285, 325}, {180, 340}, {120, 425}, {170, 520}}}, 450};
    return piatto == 1 ? piatto1 : piatto2;
}

void chiudi(DisplayObject& o) {
    o.xScale = o.yScale = kCollassato;
    o.alpha = 0;
}

}  // namespace

void Piatti::creaTendina3() {
    scelta3bar_ = banco_.immagine("image/gioco/gioco_scelta3_baffo.png", 0, 0, "scelta3bar");
    chiudi(*scelta3bar_);
    scelta3bar_->rotation = kRuotata;
    anello3_ = banco_.app.stage.newGroup("scelta3");
    banco_.gruppo.insert(anello3_);
    // The pictures lie over their bubbles and take no touch, so a touch reaches the bubble.
    for (int k = 1; k <= 5; ++k) anello3_->insert(bolle_[k - 1] = creaElementoSceltaBox3(k));
    for (int k = 1; k <= 5; ++k) anello3_->insert(figure3_[k - 1] = creaElementoScelta3(k));
    setDoveAppareScelta3(2);
}

std::shared_ptr<FrameAnim> Piatti::creaElementoSceltaBox3(int k) {
    auto bolla = banco_.app.stage.newFrameAnim(serieImmagini("image/gioco/gioco_scelta3_bolla", 2));
    bolla->name = "bolla" + std::to_string(k);
    bolla->setFrame(kBollaSpenta);
    chiudi(*bolla);
    // While paused or not yet enabled the bubble leaves the touch to others. Otherwise it takes
    // every phase but acts only on the release.
    banco_.scope += bolla->addTouchListener([this, k](const TouchEvent& e) {
        if (banco_.app.stato.inpausa || !bolleAbilitate_) return false;
        if (e.phase != TouchPhase::Ended) return true;
        if (k != kConferma) {
            auto& b = bolle_[k - 1];
            b->setFrame(b->frame() == kBollaAccesa ? kBollaSpenta : kBollaAccesa);
            banco_.suono(3);
            return true;
        }
        std::array<bool, 4> stati{};
        for (int i = 0; i < 4; ++i) stati[i] = bolle_[i]->frame() == kBollaAccesa;
        scompareScelta3();
        settaAggiunte(piattoAggiunte_, stati);
        return true;
    });
    return bolla;
}

std::shared_ptr<FrameAnim> Piatti::creaElementoScelta3(int k) {
    auto figura = banco_.app.stage.newFrameAnim(serieImmagini("image/gioco/gioco_scelta3_ogg", 6));
    figura->name = "scelta3_ogg" + std::to_string(k);
    figura->setFrame(k);
    chiudi(*figura);
    return figura;
}

// Needs the bar, bubbles and pictures to exist already, so creaTendina3 calls it last.
void Piatti::setDoveAppareScelta3(int piatto) {
    const double mx = banco_.app.stato.middleX;
    const auto& d = disposizione(piatto);
    scelta3bar_->x = mx + kDxBarra;
    scelta3bar_->y = d.yBarra;
    // The bubbles open out of the first place; the pictures wait at their own.
    for (std::size_t i = 0; i < 5; ++i) {
        bolle_[i]->x = mx + d.posti[0].dx;
        bolle_[i]->y = d.posti[0].y;
        figure3_[i]->x = mx + d.posti[i].dx;
        figure3_[i]->y = d.posti[i].y;
    }
}

void Piatti::appareScelta3(int piatto, int contorno) {
    const double mx = banco_.app.stato.middleX;
    const bool tutte = contorno != kContornoAggiunta;
    // Kept for the confirmation and the closing, which are not told the plate again.
    piattoAggiunte_ = piatto;
    bolleAbilitate_ = false;
    banco_.suono(11);
    banco_.suono(12, 300, kCanaliBolle[0]);
    banco_.suono(12, 450, kCanaliBolle[1]);
    // One sound per bubble shown: five for a full ring, two when only the topping in the fourth
    // place and the confirm bubble appear.
    if (tutte) {
        banco_.suono(12, 600, kCanaliBolle[2]);
        banco_.suono(12, 750, kCanaliBolle[3]);
        banco_.suono(12, 900, kCanaliBolle[4]);
    }
    // Frames survive a closing, so without this an earlier choice would still be on and be
    // confirmed again.
    for (int i = 0; i < 4; ++i) bolle_[i]->setFrame(kBollaSpenta);
    setDoveAppareScelta3(piatto);
    // Side 24 has one topping, in the fourth place.
    scelta3bar_->toFront();
    anello3_->toFront();
    for (int i = 0; i < 3; ++i) bolle_[i]->visible = figure3_[i]->visible = tutte;
    // Set on both paths, because an earlier opening may have left the other picture in this place.
    figure3_[3]->setFrame(tutte ? 4 : kFiguraAggiuntaDolce);
    banco_.dopo(1000, [this] { fineCreazioneAggiunte(); });
    banco_.partita.tendinaAperta = true;
    const auto& d = disposizione(piatto);
    banco_.anima(scelta3bar_, {{"xScale", 1}, {"yScale", 1}, {"rotation", 0}, {"alpha", 1}}, kPasso,
                 0, easing::inOutQuad);
    // The bar opens from 0 to 150, the bubbles grow from 150 to 300 and spread from 300 to 450,
    // then the pictures follow one by one: the first starts at 150 + 300 = 450, the fifth at 750 +
    // 300 = 1050.
    for (std::size_t i = 0; i < 5; ++i) {
        auto& bolla = bolle_[i];
        chiudi(*bolla);
        banco_.anima(bolla, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, kPasso, kPasso,
                     easing::inOutQuad);
        banco_.anima(bolla, {{"x", mx + d.posti[i].dx}, {"y", d.posti[i].y}}, kPasso, 2 * kPasso,
                     easing::inOutQuad);
        auto& figura = figure3_[i];
        chiudi(*figura);
        banco_.anima(figura, {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}}, kPasso,
                     static_cast<double>(i + 1) * kPasso + 2 * kPasso, easing::inOutQuad);
    }
}

void Piatti::fineCreazioneAggiunte() {
    bolleAbilitate_ = true;
}

// The opening in reverse: pictures shrink from 0 to 150, bubbles gather at the first place until
// 300 and shrink until 450, and the bar folds until 600.
void Piatti::scompareScelta3() {
    const double mx = banco_.app.stato.middleX;
    const Posto primo = disposizione(piattoAggiunte_).posti[0];
    // A ring on its way out takes no second confirmation.
    bolleAbilitate_ = false;
    for (auto& figura : figure3_)
        banco_.anima(figura, {{"xScale", kCollassato}, {"yScale", kCollassato}, {"alpha", 0}},
                     kPasso, 0, easing::inOutQuad);
    for (auto& bolla : bolle_) {
        banco_.anima(bolla, {{"x", mx + primo.dx}, {"y", primo.y}}, kPasso, kPasso,
                     easing::inOutQuad);
        banco_.anima(bolla, {{"xScale", kCollassato}, {"yScale", kCollassato}, {"alpha", 0}},
                     kPasso, 2 * kPasso, easing::inOutQuad);
    }
    // The station is released in the last tween's callback, so it stays shut until the whole ring
    // has gone.
    banco_.anima(
        scelta3bar_,
        {{"xScale", kCollassato}, {"yScale", kCollassato}, {"rotation", kRuotata}, {"alpha", 0}},
        kPasso, 3 * kPasso, easing::inOutQuad, kAnimGroupGame, [this] { banco_.tendinaSpenta(); });
}

void Piatti::settaAggiunte(int piatto, const std::array<bool, 4>& stati) {
    banco_.suono(19);
    // Finds a topping's picture by the name creaContorno gave it. Null when the plate has no side
    // or the side lacks that topping; callers then skip the picture.
    auto figuraSu = [this](int p, int k) -> std::shared_ptr<DisplayObject> {
        const auto& g = gruppoContorno(p);
        if (!g) return nullptr;
        for (const auto& c : g->children())
            if (c->name == "aggiunta" + std::to_string(k)) return c;
        return nullptr;
    };
    // One set of toppings for the whole order: what an earlier confirmation showed on the
    // other plate no longer counts, so it no longer shows.
    aggiunteScelte_ = {};
    for (int p : {1, 2})
        for (int k = 1; k <= 4; ++k)
            if (auto f = figuraSu(p, k)) f->alpha = 0;
    for (int k = 1; k <= 4; ++k) {
        if (!stati[static_cast<std::size_t>(k - 1)]) continue;
        // Recorded even if no picture is found. With bubbles 1 and 3 on, the array becomes 1, 0,
        // 3, 0.
        aggiunteScelte_[static_cast<std::size_t>(k - 1)] = k;
        if (auto f = figuraSu(piatto, k)) f->alpha = 1;
    }
}

}  // namespace tizzo

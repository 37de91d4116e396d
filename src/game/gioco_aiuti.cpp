/*
 * Helpers for animations, timers, sounds and pictures on the game page. Timers and sounds are tied
 * to scope_, while the end callbacks of animations are guarded through vita_.
 */
#include "game/gioco.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

// The closure holds only a weak_ptr, so it does not prolong vita_; once that has expired, or if fn
// is empty, the call does nothing.
std::function<void()> Gioco::finche(std::function<void()> fn) const {
    std::weak_ptr<int> vivo = vita_;
    return [vivo, fn = std::move(fn)] {
        if (!vivo.expired() && fn) fn();
    };
}

TweenPtr Gioco::anima(const std::shared_ptr<DisplayObject>& o,
                      std::vector<std::pair<std::string, double>> props, double time, double delay,
                      Easing e, const std::string& group, std::function<void()> fine) {
    if (!o) return nullptr;
    TweenParams p;
    p.props = std::move(props);
    p.time = time;
    p.delay = delay;
    p.transition = e;
    p.group = group;
    if (fine) p.onComplete = [f = finche(std::move(fine))](Tween&) { f(); };
    return app_.ctrans.to(o, std::move(p));
}

// release() hands the timer over to scope_; fn is not wrapped in finche here.
void Gioco::dopo(double ms, std::function<void()> fn) {
    scope_ += app_.loop.after(ms, std::move(fn)).release();
}

void Gioco::suono(const std::string& slot, double delay, int channel, int loops) {
    app_.sounds.playAudio(slot, delay, channel, loops, &scope_);
}

std::string Gioco::voce(int slot) {
    return std::to_string(slot) + "_" + std::to_string(app_.platform.random.between(1, 2));
}

std::shared_ptr<Image> Gioco::immagine(const std::string& path, double x, double y,
                                       const std::string& name) {
    auto img = qv_util::creaImg(app_, path, x, y);
    img->name = name;
    gruppo_.insert(img);
    return img;
}

// With no old group in gruppo_, the new one goes on top. If the old one was at index 2 of 5, four
// children remain and the new one goes in at 2, below the same neighbours.
void Gioco::sostituisci(std::shared_ptr<Group>& vecchio, const std::shared_ptr<Group>& nuovo) {
    // The redrawn counters keep their place in the stack, so a pop-up above them stays
    // above.
    std::size_t indice = gruppo_.numChildren();
    if (vecchio && vecchio->parent() == &gruppo_) {
        const auto& figli = gruppo_.children();
        for (std::size_t i = 0; i < figli.size(); ++i)
            if (figli[i] == vecchio) indice = i;
        vecchio->removeSelf();
        indice = std::min(indice, gruppo_.numChildren());
    }
    gruppo_.insert(indice, nuovo);
    vecchio = nuovo;
}

void Gioco::resetVariabiliOggettiDaServire() {
    // The tizzo:: qualifier selects the free function; the bare name would find this member, which
    // takes no argument.
    tizzo::resetVariabiliOggettiDaServire(oggetti_);
}

}  // namespace tizzo

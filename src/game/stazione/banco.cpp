/*
 * Gives the parts of the station their common helpers for tweens, timers, sounds, pictures, menus
 * and stacking order. Movements go through anima, whose end callbacks are guarded by vita, while
 * timers and sounds are tied to the page's scope. The flags in partita link the helpers: opening a
 * menu sets one that chiuso() reads.
 */
#include "game/stazione/banco.h"

#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

std::vector<std::string> serieImmagini(const std::string& prefisso, int quante) {
    std::vector<std::string> v;
    for (int i = 1; i <= quante; ++i) v.push_back(prefisso + qv_util::to5Num(i, 4) + ".png");
    return v;
}

bool Banco::chiuso() const {
    return app.stato.inpausa || partita.bloccoCambio || partita.tendinaAperta;
}

TweenPtr Banco::anima(const std::shared_ptr<DisplayObject>& o,
                      std::vector<std::pair<std::string, double>> props, double time, double delay,
                      Easing e, const std::string& group, std::function<void()> fine) {
    if (!o) return nullptr;
    TweenParams p;
    p.props = std::move(props);
    p.time = time;
    p.delay = delay;
    p.transition = e;
    p.group = group;
    if (fine) p.onComplete = vita.guarded([f = std::move(fine)](Tween&) { f(); });
    return app.ctrans.to(o, std::move(p));
}

void Banco::via(const std::shared_ptr<DisplayObject>& o, double x, double delay, bool rimuovi) {
    if (!o) return;
    std::function<void()> fine;
    // The callback holds its own pointer, so the object can still be removed at the end of the
    // slide even if the caller has let go of it.
    if (rimuovi) fine = [o] { o->removeSelf(); };
    anima(o, {{"x", x}}, 500, delay, easing::inOutQuad, kAnimGroupGame, fine);
}

void Banco::dopo(double ms, std::function<void()> fn) {
    scope += app.loop.after(ms, std::move(fn)).release();
}

void Banco::suono(const std::string& slot, double delay, int channel, int loops) {
    app.sounds.playAudio(slot, delay, channel, loops, &scope);
}

std::string Banco::voce(int slot) {
    return std::to_string(slot) + "_" + std::to_string(voci.between(1, 2));
}

std::shared_ptr<Image> Banco::immagine(const std::string& path, double x, double y,
                                       const std::string& name) {
    return qv_util::inserisciImg(app, gruppo, path, x, y, name);
}

void Banco::apriTendina(const std::shared_ptr<Image>& barra, const std::shared_ptr<Group>& oggetti,
                        const std::vector<std::shared_ptr<Group>>& elementi,
                        const std::string& piega, const std::string& asse, double aperto) {
    barra->toFront();
    oggetti->toFront();
    // Set before any tween starts, so chiuso() holds from the first moment of the opening.
    partita.tendinaAperta = true;
    anima(barra, {{piega, 1}, {"alpha", 1}}, 150, 0, easing::inOutQuad);
    const std::size_t n = elementi.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::function<void()> arrivato;
        // Only the last item carries the callback, as it starts last and all take 300 ms: with
        // four items it starts at 200 ms and arrives at 500. An empty list never enables picking
        // here.
        if (i + 1 == n) arrivato = [this] { clickTendinaAbilitato_fc(); };
        anima(elementi[i], {{asse, aperto}}, 300, static_cast<double>(i + 1) * 50, easing::linear,
              kAnimGroupGame, arrivato);
    }
}

void Banco::rilasciaDopo(Handle& trascina) {
    // std::function needs a copyable callable, so the Handle sits behind a shared pointer and
    // copies of the callback share it.
    auto h = std::make_shared<Handle>(std::move(trascina));
    dopo(0, [h] { h->reset(); });
}

void Banco::sostituisci(std::shared_ptr<Group>& vecchio, const std::shared_ptr<Group>& nuovo) {
    // The redrawn counters keep their place in the stack, so a pop-up above them stays
    // above.
    std::size_t indice = gruppo.numChildren();
    // The place must be read before removal. With five children and the old one on top, index 4
    // equals the count left afterwards, so the new group lands on top again.
    if (vecchio && vecchio->parent() == &gruppo) {
        const auto& figli = gruppo.children();
        for (std::size_t i = 0; i < figli.size(); ++i)
            if (figli[i] == vecchio) indice = i;
        vecchio->removeSelf();
        indice = std::min(indice, gruppo.numChildren());
    }
    gruppo.insert(indice, nuovo);
    // The caller's own pointer is updated through the reference, so the next call finds this group
    // and replaces it.
    vecchio = nuovo;
}

}  // namespace tizzo

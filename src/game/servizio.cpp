#include "game/gioco.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

void Gioco::tastoBarra(int n, std::function<void()> azione) {
    auto tasto = tasti_[static_cast<std::size_t>(n - 1)];
    scope_ += tasto->addTouchListener([this, tasto, azione](const TouchEvent& e) {
        const auto& st = app_.stato;
        if (st.inpausa || partita_.bloccoCambio || partita_.tendinaAperta) return false;
        if (e.phase == TouchPhase::Began)
            qv_util::animaPressione(app_, tasto, kAnimGroupGame, true);
        else if (e.phase == TouchPhase::Ended)
            azione();
        return true;
    });
}

void Gioco::installaTasto4() {
    tastoBarra(4, [this] {
        // Not while a cut picked for this order is still being laid.
        const auto& o = oggetti_;
        if (o.carnePosata || o.carneScelta == 0) {
            partita_.bloccoCambio = true;
            serviRitardato_ = app_.loop.after(1, [this] { servi(); });
        }
    });
}

void Gioco::servi() {
    if (finita_) return;
    const auto& o = oggetti_;
    if (o.carneScelta == 0 || o.cotturaFinita) {
        serviOrdine();
    } else if (o.carneScelta != 5 && o.carneScelta != 7) {
        // Taken off now, so its doneness is what it shows at this moment.
        fineCottura();
        serviRitardato_ = app_.loop.after(1000, [this] { serviOrdine(); });
    } else {
        // A bun cut must come off by hand: it is assembled on its plate first.
        partita_.bloccoCambio = false;
    }
}

}  // namespace tizzo

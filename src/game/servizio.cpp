#include "game/gioco.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

void Gioco::tastoBarra(int n, std::function<void()> azione) {
    auto tasto = tasti_[static_cast<std::size_t>(n - 1)];
    banco_.scope +=
        tasto->addTouchListener([this, tasto, azione = std::move(azione)](const TouchEvent& e) {
            const auto& st = banco_.app.stato;
            if (st.inpausa || banco_.partita.bloccoCambio || banco_.partita.tendinaAperta)
                return false;
            if (e.phase == TouchPhase::Began)
                qv_util::animaPressione(banco_.app, tasto, kAnimGroupGame, true);
            else if (e.phase == TouchPhase::Ended)
                azione();
            return true;
        });
}

void Gioco::installaTasto2() {
    tastoBarra(2, [this] { pausa_.apriPopPausa(); });
}

void Gioco::installaTasto4() {
    tastoBarra(4, [this] {
        // Not while a cut picked for this order is still being laid.
        if (!griglia_.inPosa()) {
            banco_.partita.bloccoCambio = true;
            serviRitardato_ = banco_.app.loop.after(1, [this] { servi(); });
        }
    });
}

void Gioco::servi() {
    if (banco_.partita.finita) return;
    const int carne = griglia_.carneScelta();
    if (carne == 0 || griglia_.cotturaFinita()) {
        serviOrdine();
    } else if (carne != 5 && carne != 7) {
        // Taken off now, so its doneness is what it shows at this moment.
        griglia_.fineCottura();
        serviRitardato_ = banco_.app.loop.after(1000, [this] { serviOrdine(); });
    } else {
        // A bun cut must come off by hand: it is assembled on its plate first.
        banco_.partita.bloccoCambio = false;
    }
}

}  // namespace tizzo

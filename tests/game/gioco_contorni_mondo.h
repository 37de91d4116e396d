#pragma once

#include <array>
#include <string>

#include "gioco_mondo.h"

namespace tizzo::testing {

// A level-10 challenge of one order: meat 3 medium, drink 28, sides `contorno1` and
// `contorno2` for plates 1 and 2, and the topping slots `aggiunte`.
inline std::string ordineContorni(int contorno1, int contorno2, std::array<int, 4> aggiunte = {}) {
    int nAggiunte = 0;
    std::string slot;
    for (std::size_t i = 0; i < aggiunte.size(); ++i) {
        if (aggiunte[i] != 0) ++nAggiunte;
        slot += (i ? "c" : "") + std::to_string(aggiunte[i]);
    }
    return "10a120a3b2b1b28b" + std::to_string(contorno1) + "b" + std::to_string(contorno2) + "b" +
           slot + "b" + (contorno1 == 0 ? "1" : "2") + "b" + std::to_string(nAggiunte);
}

// The plates take touches from 3000 ms after the page was built.
inline constexpr double kPiattiPronti = 3000;

// One flick down on the background, away from the items: the carousel coasts
// 29 + 28 + ... + 1 = 435 px.
inline void colpoGiu(MondoGioco& m) {
    m.stage().touch(TouchPhase::Began, 200, 300);
    m.stage().touch(TouchPhase::Moved, 200, 330);
    m.stage().touch(TouchPhase::Ended, 200, 330);
    m.per(1000);
}

// Flicks the side carousel until item `id` lies well inside the screen; each flick moves
// less than the band is tall, so some flick lands it there.
inline void portaInVista(MondoGioco& m, int id) {
    auto voce = m.trova("scelta2_" + std::to_string(id));
    ASSERT_TRUE(voce);
    for (int i = 0; i < 8; ++i) {
        const double y = voce->localToContent(0, 0).y;
        if (y >= 80 && y <= 560) return;
        colpoGiu(m);
    }
    FAIL() << "side " << id << " never came into view";
}

// Opens the carousel of plate `piatto`, picks side `id` and waits until it is on the plate.
inline void mettiContorno(MondoGioco& m, int piatto, int id) {
    m.tocca("piatto_contortno" + std::to_string(piatto));
    m.per(1000);
    ASSERT_TRUE(m.g().partita().tendinaCliccabile);
    portaInVista(m, id);
    m.tocca("scelta2_" + std::to_string(id));
    ASSERT_FALSE(m.g().partita().tendinaCliccabile) << "side " << id << " was not picked";
    m.per(500);
}

}  // namespace tizzo::testing

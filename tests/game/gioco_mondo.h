#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/gioco_page.h"
#include "support/app_fixture.h"

namespace tizzo::testing {

// The app with the game page on screen, on the virtual clock. Times given to `a` are
// counted from the moment the page was built.
struct MondoGioco {
    AppWorld w;
    App* app = nullptr;
    PaginaGioco* pagina = nullptr;
    double t0 = 0;

    explicit MondoGioco(std::uint64_t seed = 1, const std::string& model = "Headless")
        : w(seed, model) {
        app = &w.start();
        // The start-up check fails without a service; its answer is in before a test begins.
        w.settleNetwork();
        app->pages.registerPage("gioco", [this](App& a) {
            auto p = std::make_unique<PaginaGioco>(a);
            pagina = p.get();
            return p;
        });
    }

    // Opens the game page after `prepara` has set up the state; the page is built 1301 ms
    // after the switch.
    Gioco& avvia(const std::function<void(StatoGlobale&)>& prepara = {}) {
        if (prepara) prepara(app->stato);
        const double start = w.loop().now();
        w.goTo("gioco");
        w.advanceTo(start + 1301);
        t0 = start + 1301;
        EXPECT_EQ(app->pages.paginaCorrente(), "gioco");
        return g();
    }

    // A challenged player's game on the orders of `testo`.
    Gioco& avviaSfidato(const std::string& testo, bool loggato = true) {
        return avvia([&](StatoGlobale& s) {
            s.loggato = loggato;
            s.inSfida = true;
            s.sfidante = false;
            s.sfida_stringa = testo;
        });
    }

    Gioco& g() { return *pagina->gioco(); }
    Stage& stage() { return w.hp->stage; }
    EventLoop& loop() { return w.loop(); }
    double now() { return w.loop().now(); }
    void a(double t) { w.advanceTo(t0 + t); }
    void per(double ms) { w.advanceTo(now() + ms); }
    void esegui(const std::function<void()>& fn) { w.loop().runEvent(fn); }

    // The next display frame.
    void frame() {
        auto k = static_cast<std::uint64_t>(now() * 60.0 / 1000.0);
        while (EventLoop::frameTime(k) <= now()) ++k;
        w.advanceTo(EventLoop::frameTime(k));
    }

    std::shared_ptr<DisplayObject> trova(const std::string& nome) {
        auto o = stage().find(nome);
        EXPECT_TRUE(o) << "no object named " << nome;
        return o;
    }
    Point dove(const std::string& nome) {
        auto o = trova(nome);
        return o ? o->localToContent(0, 0) : Point{};
    }
    void tocca(double x, double y) {
        stage().touch(TouchPhase::Began, x, y);
        stage().touch(TouchPhase::Ended, x, y);
    }
    void tocca(const std::string& nome) {
        Point p = dove(nome);
        tocca(p.x, p.y);
    }

    // Opens the meat carousel from the grill zone, waits until its items take a pick and
    // picks cut `id`.
    void scegliCarne(int id) {
        tocca("fiamma");
        per(1000);
        ASSERT_TRUE(g().partita().tendinaCliccabile);
        tocca("scelta1_" + std::to_string(id));
        ASSERT_EQ(g().oggetti().carneScelta, id);
    }
    // Picks cut `id` and waits for the laying: the piece is on the grill at frame 0.
    void posaCarne(int id) {
        scegliCarne(id);
        per(500);
        ASSERT_TRUE(g().oggetti().inCottura);
        ASSERT_EQ(g().frameCottura(), 0);
    }
    // Advances display frame by display frame until the piece has cooked `f` frames.
    void cuociFino(int f) {
        for (int i = 0; i < 2000 && g().frameCottura() < f && g().oggetti().inCottura; ++i) frame();
    }

    // Counts the sounds of a file played from `da` on.
    int suonati(const std::string& path, double da = 0) {
        int n = 0;
        for (const auto& p : w.hp->audio.played())
            if (p.path == path && p.time >= da) ++n;
        return n;
    }
};

// One record of a challenge text: meat, degree, one drink, sides of plates 1 and 2.
inline std::string recordProva(int carne, int cottura, int bibita = 28, int contorno1 = 0,
                               int contorno2 = 13) {
    const int nContorni = contorno1 == 0 ? 1 : 2;
    return std::to_string(carne) + "b" + std::to_string(cottura) + "b1b" + std::to_string(bibita) +
           "b" + std::to_string(contorno1) + "b" + std::to_string(contorno2) + "b0c0c0c0b" +
           std::to_string(nContorni) + "b0";
}

}  // namespace tizzo::testing

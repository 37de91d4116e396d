/*
 * Checks the contest intro on a scripted clock: when its picture appears, what is shown if it
 * fails, and which page follows. The Intro fixture sets the canned answers and delays before
 * start(), because requests go out from then on, and then runs to 100 ms. a() takes an absolute
 * time, so the tests can stop one millisecond before a deadline and then on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/push.h"
#include "promo/promo_mondo.h"

namespace tizzo {
namespace {

using testing::corpoImmagine;
using testing::MondoPromo;
using testing::risposta;

const std::string kConcorso = risposta({"True", "12", "x", "1", "a", "b"});

// The contest answer comes at 100 ms and opens the intro at once; the picture takes 700 ms.
struct Intro : MondoPromo {
    // An empty optional stands for a transport failure; a string is the body of the answer.
    explicit Intro(std::optional<std::string> picture = corpoImmagine()) {
        rispondi("servizio_getconcorsoattivo.aspx", kConcorso);
        rispondi("promo/concorso_12.jpg", std::move(picture));
        http.latenzaDi = [](const HttpRequest& r) {
            return r.url.find("concorso_12.jpg") != std::string::npos ? 700.0 : 50.0;
        };
        start();
        a(100);
    }
};

TEST(IntroConcorso, TheFiveSecondsCountFromThePicturesArrivalThenPrimaPagina) {
    struct Caso {
        const char* extra;  // a push during the intro, or none
        const char* dopo;
    };
    for (const Caso& c : {Caso{nullptr, "home"}, Caso{"2", "sfida"}}) {
        SCOPED_TRACE(c.dopo);
        Intro o;
        App& app = *o.app;
        EXPECT_EQ(app.pages.paginaCorrente(), "intro_concorso");
        const auto inviate = o.nuove();
        EXPECT_NE(std::find(inviate.begin(), inviate.end(), "t=100 rovenza/promo/concorso_12.jpg"),
                  inviate.end());
        // Requested at 100 and delayed by 700, the picture is due at 800.
        o.a(799);
        EXPECT_FALSE(app.stage.find("immagineConcorso")) << "black until the picture is in";
        o.a(800);
        auto img = app.stage.find("immagineConcorso");
        ASSERT_TRUE(img);
        EXPECT_TRUE(img->effectivelyVisible());
        EXPECT_EQ(img->x, app.stato.middleX);
        EXPECT_EQ(img->y, app.stato.middleY);
        EXPECT_TRUE(std::filesystem::exists(o.w.temp.path() / "concorso.png"));
        if (c.extra) {
            PushEvent e;
            e.data["extra"] = c.extra;
            e.alert = "Nuova sfida";
            // The push changes the page that follows but does not cut the intro short: at 5799 the
            // intro is still the requested page.
            o.esegui([&] { app.notifications.riceviNotifica(e); });
        }
        o.a(5799);
        EXPECT_EQ(app.pages.paginaRichiesta(), "intro_concorso");
        // 800 + 5000. Counted from the page's opening at 100, the switch would come at 5100.
        o.a(5800);
        EXPECT_EQ(app.pages.paginaRichiesta(), c.dopo);
        o.a(5800 + 1301);
        EXPECT_EQ(app.pages.paginaCorrente(), c.dopo);
    }
}

TEST(IntroConcorso, APictureThatFailsShowsTheContestWordAndPassesOnAfterTheSameTime) {
    // A transport failure, and an answer that is no picture at all.
    for (const std::optional<std::string>& body :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>404</html>"}}) {
        SCOPED_TRACE(body.value_or("failure"));
        Intro o(body);
        App& app = *o.app;
        o.a(800);
        EXPECT_FALSE(app.stage.find("immagineConcorso"));
        EXPECT_TRUE(o.visibile("immagineConcorsoMancante")) << "never a black screen";
        EXPECT_EQ(o.testo("testoConcorso"), "Concorso in corso!");
        o.a(5799);
        EXPECT_EQ(app.pages.paginaRichiesta(), "intro_concorso");
        o.a(5800);
        EXPECT_EQ(app.pages.paginaRichiesta(), "home");
    }
}

TEST(IntroConcorso, LeavingBeforeTheTimerCancelsTheSwitchToPrimaPagina) {
    Intro o;
    App& app = *o.app;
    // Makes the timer's target differ from "home", so a switch that was not cancelled would show.
    app.stato.primaPagina = "sfida";
    o.a(800);
    // The contest ends: the poll at 5100 sends the player home before the intro's timer.
    o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False", "12"}));
    o.a(5150);
    EXPECT_EQ(app.pages.paginaRichiesta(), "home");
    o.a(5800);
    EXPECT_EQ(app.pages.paginaRichiesta(), "home") << "the intro sends no one on after that";
    // A switch begun at 5800 would be complete by 7101, so the page would differ by now.
    o.a(9000);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
}

}  // namespace
}  // namespace tizzo

/*
 * Delivers push notifications to a running app and checks what they change: the count kept in
 * memory and in notifiche.txt, the page to open first, the event passed on to pages, and the
 * banner's text, sound and movement. Mondo starts the app, listens for the passed-on event and
 * offers short ways to deliver and to read the banner. Movement is seen on display frames, so the
 * banner tests turn millisecond limits into frame times first. The last tests cover registration
 * by platform and an app launched by a notification.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/online_world.h"

namespace tizzo {
namespace {

using testing::AppWorld;
using testing::OnlineWorld;
using testing::risposta;

// The listener set up by the constructor holds a pointer to this object, so a Mondo must stay
// where it was built and not be copied or moved.
struct Mondo {
    AppWorld w;
    App* app = nullptr;
    std::vector<std::string> ricevute;
    Handle ascolto;

    explicit Mondo(const std::string& platform = "Android") : w(1, "Headless", platform) {
        // The app starts before the listener is added, so ricevute holds what arrives afterwards
        // and nothing from the launch.
        app = &w.start();
        ascolto = w.loop().onAppEvent("receiveNotification", [this](const AppEventData& d) {
            ricevute.push_back(d.at("type"));
        });
    }
    void arriva(const std::string& extra, const std::string& testo) {
        w.loop().runEvent([&] { w.hp->push.deliver(extra, testo); });
    }
    double y() const { return app->notifications.banner()->y; }
    std::string testo() const {
        // The cast is not checked: bannerTesto has to exist and be a Text.
        return std::static_pointer_cast<Text>(w.hp->stage.find("bannerTesto"))->text();
    }
};

TEST(Notifiche, EachKindOfNewsHasItsOwnEffects) {
    struct Caso {
        std::string extra;
        int notifiche;
        const char* primaPagina;
    };
    // Kinds 1, 2 and 3 are counted and make sfida the first page. 4, an unknown 9 and an empty
    // kind leave both alone, yet they still show the banner and reach the listener.
    for (const Caso& c : {Caso{"1", 1, "sfida"}, Caso{"2", 1, "sfida"}, Caso{"3", 1, "sfida"},
                          Caso{"4", 0, "home"}, Caso{"9", 0, "home"}, Caso{"", 0, "home"}}) {
        SCOPED_TRACE("extra '" + c.extra + "'");
        for (const char* platform : {"Android", "iPhone OS"}) {
            SCOPED_TRACE(platform);
            Mondo m(platform);
            m.arriva(c.extra, "Novità");
            EXPECT_EQ(m.app->stato.notifiche, c.notifiche);
            // The file is written only for a counted notification. For the others it must not
            // exist at all, which differs from holding "0".
            EXPECT_EQ(m.w.hp->files.readDocument("notifiche.txt"),
                      c.notifiche ? std::optional<std::string>("1") : std::nullopt);
            EXPECT_EQ(m.app->stato.primaPagina, c.primaPagina);
            EXPECT_EQ(m.ricevute, std::vector<std::string>{c.extra}) << "the page hears it";
            EXPECT_EQ(m.testo(), "Novità");
            EXPECT_EQ(m.w.hp->push.cancels, 1);
        }
    }
    // The count goes on from the one kept in the profile.
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    w.preset("notifiche.txt", "4");
    App& app = w.start();
    w.loop().runEvent([&] { w.hp->push.deliver("2", "x"); });
    // The stored 4 is read at start, and one delivery makes it 5 in memory and in the file alike.
    EXPECT_EQ(app.stato.notifiche, 5);
    EXPECT_EQ(w.hp->files.readDocument("notifiche.txt"), "5");
}

// The banner moves on display frames: the first frame from `t` on, and the last before it.
double frameDa(double t) {
    // Rounds up to a whole frame at 60 per second: 1401 ms is 84.06 frames, so frame 85. The tiny
    // amount taken off keeps a time that lies on a frame, such as 2400 ms or frame 144, from being
    // pushed to the next one by rounding error.
    return EventLoop::frameTime(static_cast<std::uint64_t>(std::ceil(t * 60 / 1000 - 1e-9)));
}
double framePrima(double t) {
    return frameDa(t) - EventLoop::kFrameMs;
}

TEST(Notifiche, TheBannerIsInViewFrom401To2000MsAndGoneAt2400) {
    Mondo m;
    const double t0 = 1000;
    m.w.advanceTo(t0);
    // Drops the sounds played so far, so that the list read after the delivery holds the banner's
    // alone.
    m.w.hp->audio.takeNew();
    m.arriva("1", "Nuova sfida");
    const auto suoni = m.w.hp->audio.takeNew();
    ASSERT_EQ(suoni.size(), 1u);
    EXPECT_EQ(m.app->sounds.slotOfPath(suoni[0].path), "4");
    EXPECT_EQ(m.y(), -200);
    EXPECT_EQ(m.app->notifications.banner()->parent(), m.app->bannerLayer.get());
    // For 1401 ms after a start at 1000 this is frame 144, at 2400 ms, and the next check uses
    // frame 145. The pair encloses the end of the slide as tightly as frames allow.
    m.w.advanceTo(framePrima(t0 + 401));
    EXPECT_LT(m.y(), 50) << "still sliding in";
    EXPECT_GT(m.y(), -200);
    m.w.advanceTo(frameDa(t0 + 401));
    EXPECT_EQ(m.y(), 50);
    m.w.advanceTo(t0 + 2000);
    EXPECT_EQ(m.y(), 50) << "held until 2000 ms";
    m.w.advanceTo(frameDa(t0 + 2001));
    EXPECT_LT(m.y(), 50);
    m.w.advanceTo(framePrima(t0 + 2400));
    EXPECT_GT(m.y(), -200);
    m.w.advanceTo(frameDa(t0 + 2400));
    EXPECT_EQ(m.y(), -200);
    EXPECT_EQ(m.testo(), "Nuova sfida");
}

TEST(Notifiche, ASecondNotificationSlidesInAgainButLeavesAtTheFirstOnesExit) {
    Mondo m;
    m.arriva("1", "Prima");
    m.w.advanceTo(1000);
    // Kind 4 is not counted but drives the banner like the rest. Its slide in runs from 1000 to
    // 1401 ms.
    m.arriva("4", "Seconda");
    EXPECT_EQ(m.testo(), "Seconda") << "replaced at once";
    EXPECT_EQ(m.y(), -200) << "back at the top";
    m.w.advanceTo(frameDa(1401));
    EXPECT_EQ(m.y(), 50);
    m.w.advanceTo(2000);
    EXPECT_EQ(m.y(), 50);
    // The exit begun by the first notification runs from 2000 to 2400 ms and takes the second text
    // with it, so that text is held for about 600 ms instead of 1600.
    m.w.advanceTo(frameDa(2400));
    EXPECT_EQ(m.y(), -200) << "the first one's exit";
    m.w.advanceTo(4000);
    EXPECT_EQ(m.y(), -200) << "the second exit has nothing left to move";
}

TEST(Notifiche, RegistrationDependsOnThePlatform) {
    struct Caso {
        const char* platform;
        const char* udid;
        int richieste;
        int tipo;
    };
    // iPhone OS alone asks for registration. Android and Win add "QTL" to the device id, Mac OS X
    // leaves it empty, and type 3 belongs to Android while the others get 1.
    for (const Caso& c :
         {Caso{"Android", "headless-deviceQTL", 0, 3}, Caso{"Win", "headless-deviceQTL", 0, 1},
          Caso{"Mac OS X", "", 0, 1}, Caso{"iPhone OS", "headless-device", 1, 1}}) {
        SCOPED_TRACE(c.platform);
        Mondo m(c.platform);
        EXPECT_EQ(m.app->stato.udid, c.udid);
        EXPECT_EQ(m.w.hp->push.registrationRequests, c.richieste);
        EXPECT_EQ(m.app->stato.deviceType, 0) << "until the registration event";
        EXPECT_EQ(m.app->stato.deviceToken, "");
        // The event is delivered on each platform, even where no registration was asked for, and
        // it sets token and type together.
        m.w.loop().runEvent([&] { m.w.hp->push.registered("tok-1"); });
        EXPECT_EQ(m.app->stato.deviceToken, "tok-1");
        EXPECT_EQ(m.app->stato.deviceType, c.tipo);
    }
}

TEST(Notifiche, AChallengeNotificationThatLaunchedTheAppOpensTheChallengePageFirst) {
    OnlineWorld o;
    // Has to come before start, since the app takes up the launching notification while starting.
    // It is counted at once, but the page waits for the contest answer at 100 ms.
    o.w.hp->push.launchedBy("2", "Ti hanno sfidato");
    o.rispondi("test_online.html", risposta({"True"}));
    o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False"}));
    App& app = o.start();
    EXPECT_EQ(app.stato.notifiche, 1);
    EXPECT_EQ(app.stato.primaPagina, "sfida");
    o.a(100);
    EXPECT_EQ(app.pages.paginaCorrente(), "sfida");
}

}  // namespace
}  // namespace tizzo

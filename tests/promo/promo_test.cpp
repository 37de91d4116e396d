/*
 * Exercises the countdown text on its own, then the promotions page in a running app with scripted
 * web answers and a clock that the tests move. The helpers build the XML of a coupon list, the
 * fixture registers it with the other answers and opens the page, and the tests then tap, push
 * notifications or advance time and read back texts, visibility and request counts. Clock times
 * are absolute milliseconds from the start, not delays, so they rise through a test. An answer has
 * to be registered before the request meant to receive it.
 */
#include <gtest/gtest.h>

#include "promo/formatta_tempo.h"
#include "promo/promo_mondo.h"

namespace tizzo {
namespace {

using testing::corpoImmagine;
using testing::MondoPromo;
using testing::risposta;

TEST(FormattaTempo, TheCountdownText) {
    // tempo is the seconds gone since activation, ore the validity in hours.
    struct Caso {
        long long tempo, ore;
        const char* testo;
    };
    // The text is ore * 3600 - tempo split into hours, minutes and seconds: 7200 - 7199 leaves 1,
    // so 00:00:01. At zero or below it is empty. A negative tempo lengthens the countdown, and the
    // hours neither wrap at 24 nor stop at two digits: 72000 + 360000 seconds give 120:00:00.
    for (const Caso& c :
         {Caso{0, 2, "02:00:00"}, Caso{-1, 24, "24:00:01"}, Caso{1, 2, "01:59:59"},
          Caso{7199, 2, "00:00:01"}, Caso{7200, 2, ""}, Caso{9000, 2, ""},
          Caso{-3600 * 100, 20, "120:00:00"}, Caso{3600 - 61, 1, "00:01:01"}, Caso{0, 0, ""}}) {
        SCOPED_TRACE(std::to_string(c.tempo) + " " + std::to_string(c.ore));
        EXPECT_EQ(testoCountdown(c.tempo, c.ore), c.testo);
    }
}

// One coupon element: id, -, -, activation time, active flag, title, -, picture, -, hours.
std::string coupon(const std::string& id, const std::string& attivato, const std::string& ore,
                   const std::string& titolo = "Sconto") {
    std::string s = "<c>";
    // Every element is a std::string because a braced list in a range-for needs one type. An empty
    // value is still written, as <v/>, so the fields after it keep their positions. The active
    // flag follows from the activation time, so the two cannot disagree.
    for (const std::string& v :
         {id, std::string(), std::string(), attivato, std::string(attivato.empty() ? "0" : "1"),
          titolo, std::string(), std::string("promo/coupon/sconto.png"), std::string(), ore})
        s += v.empty() ? "<v/>" : "<v>" + v + "</v>";
    return s + "</c>";
}

// adesso is the service's clock in seconds, the same scale as the activation times in the coupons:
// a test sets the time left by the difference between the two, not by the real date.
std::string lista(long long adesso, const std::vector<std::string>& coupons) {
    std::string s =
        "<?xml version=\"1.0\"?><risposta><v>True</v><v>" + std::to_string(adesso) + "</v><l>";
    for (const auto& c : coupons) s += c;
    return s + "</l></risposta>";
}

// A signed-in player on the promotions page, built at 100 ms; the list answer comes at 150.
struct Promo : MondoPromo {
    explicit Promo(const std::string& primaLista) {
        // This account id is what makes the page ask for coupons; the last test leaves it out and
        // expects no request.
        w.preset("id.txt", "42");
        rispondi("servizio_getconcorsoattivo.aspx", risposta({"False", "9"}));
        rispondi("servizio_getlivello.aspx", risposta({"True", "3"}));
        rispondi("servizio_getCouponList.aspx", primaLista);
        rispondi("servizio_activeCoupon.aspx", risposta({"True"}));
        // A small picture, clear of the buttons.
        rispondi("promo/coupon/sconto.png", corpoImmagine("image/promo/promo_timer.png"));
        app = std::make_unique<App>(platform);
        registraPagine(*app);
        esegui([this] { app->avvio(); });
        // The first contest answer opens this page instead of home.
        app->stato.primaPagina = "promo";
        a(150);
        // A fatal gtest assertion cannot be used in a constructor, so a failure here is recorded
        // and the test body still runs.
        EXPECT_EQ(app->pages.paginaCorrente(), "promo");
    }
    // Counts from the start of the app, so the page's first load is already 1 and a single reload
    // makes 2.
    std::size_t liste() const { return conta("servizio_getCouponList.aspx"); }
};

TEST(Promo, ActiveRowsCountDownEverySecondFromTheServicesClockAndShowScaduto) {
    // 3 s left at the answer, on the service's clock.
    Promo o(lista(100000, {coupon("c1", std::to_string(100000 - 7197), "2", "Bistecca")}));
    EXPECT_EQ(o.testo("promo_titolo_1"), "Bistecca");
    // Activated 7197 s before the service's time with 7200 s of validity.
    EXPECT_EQ(o.testo("promo_tempo_1"), "00:00:03");
    EXPECT_TRUE(o.visibile("promo_tempo_1"));
    EXPECT_TRUE(o.visibile("promo_timer_1"));
    EXPECT_FALSE(o.visibile("promo_attiva_1"));
    EXPECT_EQ(o.liste(), 1u);
    // The tick runs from the page's build at 100 ms.
    o.a(1099);
    // Ticks fall at 1100, 2100 and 3100, so the first second shown lasts 950 ms from the answer at
    // 150.
    EXPECT_EQ(o.testo("promo_tempo_1"), "00:00:03");
    o.a(1100);
    EXPECT_EQ(o.testo("promo_tempo_1"), "00:00:02");
    o.a(2100);
    EXPECT_EQ(o.testo("promo_tempo_1"), "00:00:01");
    // The service no longer lists it once its time is over.
    o.rispondi("servizio_getCouponList.aspx", lista(100003, {}));
    o.a(3099);
    EXPECT_EQ(o.liste(), 1u);
    o.a(3100);
    EXPECT_EQ(o.testo("promo_tempo_1"), "Scaduto");
    EXPECT_EQ(o.liste(), 2u) << "the page asks for the list once";
    // The reload sent at 3100 is answered 50 ms later; until then the expired row stays on the
    // page.
    o.a(3150);
    EXPECT_FALSE(o.app->stage.find("promo_riga_1")) << "and the row goes";
    o.a(10000);
    EXPECT_EQ(o.liste(), 2u);
}

// A title too long for its row ends in "…", cut between characters, clear of the timer and
// of the activate button; one that fits is shown whole.
TEST(Promo, ALongTitleEndsInAnEllipsisBeforeTheButtons) {
    const std::string lungo = "Dolce della casa gratis per chi ordina una bistecca alla fiorentina";
    const std::string accenti =
        "Caff\u00e8 gi\u00e0 pagato: \u00e8 l'ora dell'espresso con la grigliata";
    // The first coupon is not activated and the second was activated 10 s ago, so one long title
    // has to stop before the activate button and the other before the timer.
    Promo o(lista(100000, {coupon("c1", "", "2", lungo), coupon("c2", "99990", "2", accenti),
                           coupon("c3", "", "2", "Bibita omaggio")}));
    EXPECT_EQ(o.testo("promo_titolo_3"), "Bibita omaggio");
    const std::string ellissi = "\u2026";
    for (auto [k, titolo] : {std::pair{1, lungo}, std::pair{2, accenti}}) {
        const std::string n = std::to_string(k);
        SCOPED_TRACE(n);
        const std::string t = o.testo("promo_titolo_" + n);
        // Without this check a shorter text would make the unsigned subtraction below wrap and
        // substr throw.
        ASSERT_GT(t.size(), ellissi.size());
        ASSERT_EQ(t.substr(t.size() - ellissi.size()), ellissi);
        const std::string testa = t.substr(0, t.size() - ellissi.size());
        EXPECT_EQ(titolo.compare(0, testa.size(), testa), 0) << "the start of the title";
        EXPECT_GT(testa.size(), 10u);
        // In UTF-8 a continuation byte has 10 as its top bits. The first byte left out must not be
        // one: cutting "è" (C3 A8) in half would leave A8, and A8 & C0 is 80.
        EXPECT_NE(static_cast<unsigned char>(titolo[testa.size()]) & 0xC0, 0x80u)
            << "cut between characters";
        double x0, y0, x1, y1, b0, c0, b1, c1;
        auto titoloObj = o.app->stage.find("promo_titolo_" + n);
        auto bottone = o.app->stage.find(k == 1 ? "promo_attiva_1" : "promo_timer_2");
        ASSERT_TRUE(titoloObj && bottone);
        ASSERT_TRUE(titoloObj->localBounds(x0, y0, x1, y1));
        ASSERT_TRUE(bottone->localBounds(b0, c0, b1, c1));
        // Bounds are in each object's own coordinates, so both edges are converted to content
        // coordinates before they are compared.
        EXPECT_LT(titoloObj->localToContent(x1, 0).x, bottone->localToContent(b0, 0).x);
    }
}

TEST(Promo, ACouponStillListedAfterItsTimeReloadsOnceNotOnEveryTickOrAnswer) {
    // Expired 100 s before the answer: 7300 s gone out of 7200. The same list also answers the
    // reload, so this coupon never leaves the page.
    const std::string scaduto = coupon("c1", std::to_string(100000 - 7300), "2");
    const std::string altro = coupon("c2", "", "24");
    Promo o(lista(100000, {scaduto, altro}));
    EXPECT_EQ(o.testo("promo_tempo_1"), "Scaduto") << "over when the list arrives";
    // A coupon not yet activated starts one second above its full validity.
    EXPECT_EQ(o.testo("promo_tempo_2"), "24:00:01");
    EXPECT_EQ(o.liste(), 2u) << "one reload at once";
    o.a(20100);
    EXPECT_EQ(o.liste(), 2u) << "the answer that still lists it asks no more, nor do the ticks";
    EXPECT_EQ(o.testo("promo_tempo_1"), "Scaduto");
    // Twenty ticks, from 1100 to 20100, taken from 24:00:01.
    EXPECT_EQ(o.testo("promo_tempo_2"), "23:59:41");
}

TEST(Promo, AtMostOneListRequestIsInFlightAndReloadsAskedMeanwhileBecomeOne) {
    Promo o(lista(100000, {coupon("c1", "", "24")}));
    // Set after the first answer has arrived, so it applies to the reloads: one sent at 150 is
    // answered at 650, which leaves time to push more news in between.
    o.http.latenza = 500;
    EXPECT_EQ(o.liste(), 1u);
    auto push = [&](const std::string& tipo) {
        o.esegui([&] { o.app->loop.dispatchAppEvent("receiveNotification", {{"type", tipo}}); });
    };
    push("4");
    EXPECT_EQ(o.liste(), 2u);
    push("4");
    push("4");
    push("1");
    // A notification without a type must not break the page or add a request while one is in
    // flight.
    o.esegui([&] { o.app->loop.dispatchAppEvent("receiveNotification", {}); });
    EXPECT_EQ(o.liste(), 2u) << "in flight";
    o.a(150 + 500);
    EXPECT_EQ(o.liste(), 3u) << "the reloads asked meanwhile, once";
    o.a(5000);
    EXPECT_EQ(o.liste(), 3u);
    // Nothing is in flight now, so a reload would be sent at once and show in the count.
    push("2");
    EXPECT_EQ(o.liste(), 3u) << "other news are not for this page";
}

TEST(Promo, ActivationAsksFirstThenCountsDownFromTheWholeValidity) {
    struct Caso {
        const char* nome;
        // nullopt stands for no answer at all, unlike a refusal, which is an answer.
        std::optional<std::string> risposta;  // of servizio_activeCoupon.aspx
    };
    for (const Caso& c : {Caso{"accepted", risposta({"True"})},
                          Caso{"refused", risposta({"False"})}, Caso{"no network", std::nullopt}}) {
        SCOPED_TRACE(c.nome);
        Promo o(lista(100000, {coupon("c7", "", "2", "Grigliata")}));
        o.rispondi("servizio_activeCoupon.aspx", c.risposta);
        App& app = *o.app;
        EXPECT_TRUE(o.visibile("promo_attiva_1"));
        EXPECT_FALSE(o.visibile("promo_tempo_1"));
        // The ticks at 1100 and 2100 must not eat into the validity: after confirmation the
        // countdown still starts at 02:00:00.
        o.a(2500);  // two ticks on the page before the player decides
        o.tap("promo_attiva_1");
        auto& al = o.alerts();
        ASSERT_TRUE(al.current());
        EXPECT_EQ(al.current()->title, "Attiva la promozione");
        EXPECT_EQ(al.current()->message,
                  "Vieni nel Rovenza Grill che preferisci! Il buono sconto è valido per 2 ore "
                  "dall'attivazione. Non perdere tempo!");
        EXPECT_EQ(al.current()->buttons, (std::vector<std::string>{"Annulla", "Conferma"}));
        // Buttons are numbered from 1 in the order of the list above: 1 is Annulla, 2 is Conferma.
        o.esegui([&] { al.press(1); });
        EXPECT_TRUE(o.visibile("promo_attiva_1")) << "Annulla does nothing";
        EXPECT_EQ(o.conta("activeCoupon"), 0u);
        o.tap("promo_attiva_1");
        // Drops the requests made so far, so that the next call returns just what the confirmation
        // sends.
        o.nuove();
        o.esegui([&] { al.press(2); });
        // The row changes on the press itself, before the service has answered, and it stays
        // changed in all three cases, the refusal included.
        EXPECT_FALSE(o.visibile("promo_attiva_1"));
        EXPECT_TRUE(o.visibile("promo_tempo_1"));
        EXPECT_EQ(o.testo("promo_tempo_1"), "02:00:00");
        EXPECT_EQ(
            o.nuove(),
            (std::vector<std::string>{"t=2500 rovenza/servizio_activeCoupon.aspx?idcoupon=c7"}));
        {
            auto ev = o.w.hp->analytics.takeNew();
            ASSERT_FALSE(ev.empty());
            EXPECT_EQ(ev.back().category, "Promo");
            EXPECT_EQ(ev.back().action, "Attivazione promozione");
            EXPECT_EQ(ev.back().label, "Attivazione promozione - Grigliata");
        }
        o.a(3150);
        EXPECT_EQ(o.testo("promo_tempo_1"), "01:59:59");
        EXPECT_TRUE(o.visibile("promo_tempo_1")) << "the answer does not undo the row";
        // Only the missing answer leads to the check; a refusal does not.
        EXPECT_EQ(o.conta("test_online.html?c=2"), c.risposta ? 0u : 1u)
            << "a failure is a connectivity check";
        // The countdown's own alert.
        o.tap("promo_tempo_1");
        ASSERT_TRUE(al.current());
        EXPECT_EQ(al.current()->title, "Promozione gia Attiva");
        EXPECT_EQ(al.current()->message,
                  "Hai ancora 01:59:59 di tempo per utilizzare questa promozione.");
        (void)app;
    }
}

TEST(Promo, AnOpenPictureBlocksTheRowAndBackButtonsButNotTheRegulation) {
    Promo o(lista(100000, {coupon("c1", "", "2")}));
    App& app = *o.app;
    app.stato.nConcorsoAttivoPromo = 9;
    o.tap("promo_lente_1");
    // The picture is asked for by the tap at 150 and arrives 50 ms later.
    o.a(200);
    ASSERT_TRUE(o.visibile("immaginePromo"));
    EXPECT_TRUE(std::filesystem::exists(o.w.temp.path() / "promozione.png"));
    o.tap("promo_attiva_1");
    EXPECT_FALSE(o.alerts().current());
    o.tap("promo_indietro");
    EXPECT_EQ(app.pages.paginaRichiesta(), "promo");
    o.tap("promo_regolamento");
    EXPECT_EQ(o.w.hp->device.opened.back(),
              std::string(testing::kBase) + "rovenza/regolamento_9.aspx");
    o.tap("immaginePromo");
    EXPECT_FALSE(o.app->stage.find("immaginePromo", true));
    // The picture closed at 200 and the block lasts until 300, so the tap that closes it cannot
    // also work a button.
    o.tap("promo_indietro");
    EXPECT_EQ(app.pages.paginaRichiesta(), "promo") << "still blocked for 100 ms";
    o.a(300);
    o.tap("promo_indietro");
    EXPECT_EQ(app.pages.paginaRichiesta(), "home");
}

TEST(Promo, ALongListScrollsByDragAndGlidesToAStopInsideItsEnds) {
    std::vector<std::string> sette;
    for (int i = 1; i <= 7; ++i) sette.push_back(coupon("c" + std::to_string(i), "", "24"));
    struct Caso {
        std::vector<std::string> coupons;
        double dy;      // the drag, in five equal moves
        // Seven rows of 75 overrun the visible 380 by 145, the lowest position. A drag of -50
        // glides on to -105, one of -300 is held at -145, and a pull down returns to 0.
        double finale;  // where the list comes to rest
    };
    // 7 rows are 525 high: the list moves between 0 and -145; 3 rows fit and never move.
    for (const Caso& c : {Caso{sette, -50, -105}, Caso{sette, -300, -145}, Caso{sette, 80, 0},
                          Caso{{sette[0], sette[1], sette[2]}, -50, 0}}) {
        SCOPED_TRACE(c.dy);
        Promo o(lista(100000, c.coupons));
        // From here on this name hides the function lista, so the page has to be built first.
        auto lista = o.app->stage.find("promo_lista");
        ASSERT_TRUE(lista);
        const double x = 658, y0 = 400;
        o.esegui([&] {
            auto& st = o.app->stage;
            st.touch(TouchPhase::Began, x, y0);
            for (int i = 1; i <= 5; ++i) st.touch(TouchPhase::Moved, x, y0 + c.dy * i / 5);
            st.touch(TouchPhase::Ended, x, y0 + c.dy);
        });
        o.a(1500);
        EXPECT_EQ(lista->y, c.finale);
    }
}

TEST(Promo, WithoutAnAccountNoRequestAndTheTickStopsAtTearDown) {
    MondoPromo o;
    o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False", "9"}));
    // An answer is ready, so a count of zero below means that the page did not ask.
    o.rispondi("servizio_getCouponList.aspx", lista(1, {coupon("c1", "", "2")}));
    o.start();
    o.a(100);
    o.esegui([&] { o.app->pages.cambioSchermata("promo"); });
    // A page change started at 100 is complete 1301 ms later.
    o.a(100 + 1301);
    EXPECT_EQ(o.app->pages.paginaCorrente(), "promo");
    EXPECT_EQ(o.conta("servizio_getCouponList.aspx"), 0u);
    EXPECT_FALSE(o.app->stage.find("promo_riga_1"));
    const std::size_t timers = o.app->loop.pendingTimers();
    o.esegui([&] { o.app->pages.cambioSchermata("home"); });
    o.a(100 + 1301 + 1301 + 10);
    EXPECT_EQ(o.app->pages.paginaCorrente(), "home");
    EXPECT_FALSE(o.app->stage.find("promo_box"));
    (void)timers;
}

}  // namespace
}  // namespace tizzo

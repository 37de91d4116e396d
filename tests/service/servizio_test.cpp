/*
 * Exercises the service client from the address it builds to the result its callback gets, against
 * a stub server on loopback. A call returns a handle that the test keeps in a Scope or a Handle,
 * since dropping it cancels the call; settle then runs the loop until nothing is in flight. Two
 * clocks are at work: answers are delivered at virtual times, while the stub's delays and the
 * timeout pass in real time. A result tells apart a failed transport, a body that is no answer and
 * an answer that is not a success.
 */
#include "service/servizio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "service/servizio_mondo.h"

namespace tizzo {
namespace {

using testing::ServizioMondo;

// Reads in binary so that the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A nickname and an e-mail address that need every kind of escape.
const std::string kNick = "Mario Rossi&co=\xC3\xA8";
// The space becomes "+", and each of the two UTF-8 bytes of the accented letter gets its own
// escape. Left as they are, "&" and "=" would split the nickname into a second parameter.
const std::string kNickQ = "Mario+Rossi%26co%3D%C3%A8";
const std::string kMail = "a.b@x.it";
// The dot is escaped too, although a URL would allow it; the "-" of the udid below likewise
// becomes %2D. The comparison is on exact text, so these count.
const std::string kMailQ = "a%2Eb%40x%2Eit";

// The values have no names: their order alone decides which parameter each one fills.
struct AddressCase {
    std::string_view endpoint;
    std::vector<std::string> values;
    std::string address;  // below the base
};

// One row for each form of address. Some parts come from the client and not from the values, such
// as ver=3, n=30 and tipo. An empty value keeps its name, as in "id=", and a line feed is sent as
// %0D%0A. The two registration keys lead to the same page and differ in their fields and in tipo.
std::vector<AddressCase> addressCases() {
    const std::string dev = "deviceToken=tok+en&deviceType=3&udid=u%2D1";
    const std::vector<std::string> d = {"tok en", "3", "u-1"};
    // Appends the three device values to a copy of the call's own. Their place is fixed by the
    // address, so whatever follows them there has to be added after this call.
    auto with = [&](std::vector<std::string> v) {
        v.insert(v.end(), d.begin(), d.end());
        return v;
    };
    return {
        {"servizio_getconcorsoattivo.aspx", {}, "rovenza/servizio_getconcorsoattivo.aspx?ver=3"},
        {"servizio_getlivello.aspx", {"42"}, "rovenza/servizio_getlivello.aspx?id=42"},
        {"servizio_setpunteggio_v3.aspx",
         {"42", "1250", "DDA4DBD7CB28A1EA81725938798A17FC", "0"},
         "rovenza/servizio_setpunteggio_v3.aspx?id=42&punteggio=1250&key="
         "DDA4DBD7CB28A1EA81725938798A17FC&concorso=0"},
        {"servizio_login_sfide.aspx", with({kMail, kNick, "1", "1", "0"}),
         "rovenza/servizio_login_sfide.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&fase=1&privacy=1&consenso_newsletter=0&" + dev},
        {"servizio_loginfb.aspx",
         [&] {
             // fbToken comes after the device group in the address, so it is pushed once that
             // group is in.
             auto v = with({"1000"});
             v.push_back("EAA/b+c");
             return v;
         }(),
         "rovenza/servizio_loginfb.aspx?idfb=1000&" + dev + "&fbToken=EAA%2Fb%2Bc"},
        {kRegistratiBreve, with({kMail, kNick, "1", "0"}),
         "rovenza/servizio_registrati_sfide.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&privacy1=1&privacy2=0&tipo=1&" + dev},
        {kRegistratiBreve,
         [&] {
             // The two Facebook values are optional: the short form takes 7 values without them,
             // as in the row above, and 9 with them, and the address grows by the two parameters.
             auto v = with({kMail, kNick, "1", "0"});
             v.insert(v.end(), {"1000", "EAA/b+c"});
             return v;
         }(),
         "rovenza/servizio_registrati_sfide.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&privacy1=1&privacy2=0&tipo=1&" + dev + "&facebook_id=1000&fbToken=EAA%2Fb%2Bc"},
        {kRegistratiLunga, with({kMail, kNick, "Anna", "D'Este", "01/02/1990", "1", "1", "0", "1"}),
         "rovenza/servizio_registrati_sfide.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&nome=Anna&cognome=D%27Este&data=01%2F02%2F1990&privacy1=1&privacy2=1&privacy3=0"
             "&privacy4=1&tipo=2&" +
             dev},
        {kRegistratiLunga,
         [&] {
             // The long form works the same way, with 12 values or 14.
             auto v = with({kMail, kNick, "Anna", "D'Este", "01/02/1990", "1", "1", "0", "1"});
             v.insert(v.end(), {"1000", "EAA/b+c"});
             return v;
         }(),
         "rovenza/servizio_registrati_sfide.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&nome=Anna&cognome=D%27Este&data=01%2F02%2F1990&privacy1=1&privacy2=1&privacy3=0"
             "&privacy4=1&tipo=2&" +
             dev + "&facebook_id=1000&fbToken=EAA%2Fb%2Bc"},
        {"servizio_updatedatauser_sfide.aspx",
         with({"42", kMail, kNick, "Anna", "Rossi", "01/02/1990", "1", "1", "0", "0"}),
         "rovenza/servizio_updatedatauser_sfide.aspx?id=42&mail=" + kMailQ + "&nick=" + kNickQ +
             "&nome=Anna&cognome=Rossi&data=01%2F02%2F1990&privacy1=1&privacy2=1&privacy3=0"
             "&privacy4=0&" +
             dev},
        {"servizio_getdatauser_v3.aspx",
         {"42", kNick},
         "rovenza/servizio_getdatauser_v3.aspx?id=42&nick=" + kNickQ},
        {"servizio_logout.aspx", with({kMail, kNick}),
         "rovenza/servizio_logout.aspx?mail=" + kMailQ + "&nick=" + kNickQ + "&" + dev},
        {"servizio_getCouponList.aspx", {"42"}, "rovenza/servizio_getCouponList.aspx?iduser=42"},
        {"servizio_activeCoupon.aspx", {"7"}, "rovenza/servizio_activeCoupon.aspx?idcoupon=7"},
        {"servizio_getsfideactive.aspx", {"42"}, "rovenza/servizio_getsfideactive.aspx?iduser=42"},
        {"servizio_getsfidecomplete.aspx",
         {"42"},
         "rovenza/servizio_getsfidecomplete.aspx?iduser=42"},
        {"servizio_getplayer.aspx", {"42"}, "rovenza/servizio_getplayer.aspx?iduser=42"},
        {"servizio_getplayerfb.aspx", {"1000"}, "rovenza/servizio_getplayerfb.aspx?iduserfb=1000"},
        {"servizio_leavesfida.aspx",
         {"5", "42"},
         "rovenza/servizio_leavesfida.aspx?idsfida=5&iduser=42"},
        {"servizio_updatefb.aspx",
         {kMail, kNick, "1000", "EAA/b+c"},
         "rovenza/servizio_updatefb.aspx?mail=" + kMailQ + "&nick=" + kNickQ +
             "&idfb=1000&fbToken=EAA%2Fb%2Bc"},
        {"servizio_makesfida.aspx",
         {"42", "43", "900", "1|2 3\n"},
         "rovenza/servizio_makesfida.aspx?iduser1=42&iduser2=43&score1=900&config=1%7C2+3%0D%0A"},
        {"servizio_closesfida.aspx",
         {"5", "800"},
         "rovenza/servizio_closesfida.aspx?idsfida=5&score2=800"},
        {"servizio_getclassifica_v3.aspx",
         {"", "0"},
         "rovenza/servizio_getclassifica_v3.aspx?n=30&id=&concorso=0"},
        {"servizio_getclassificasfide.aspx",
         {"42"},
         "rovenza/servizio_getclassificasfide.aspx?n=30&id=42"},
        {"test_online.html", {"1"}, "rovenza/test_online.html?c=1"},
        {"push_feed.aspx", {"a1+b/2", "17"}, "rovenza/push_feed.aspx?token=a1%2Bb%2F2&after=17"},
        {"replay_seed.aspx", {"42"}, "rovenza/replay_seed.aspx?id=42"},
    };
}

TEST(Servizio, EveryCallReachesTheServiceAtItsAddress) {
    ServizioMondo w(0);
    const auto cases = addressCases();
    std::set<std::string_view> covered;
    Scope scope;
    for (const auto& c : cases) {
        covered.insert(c.endpoint);
        EXPECT_EQ(w.servizio->indirizzo(c.endpoint, c.values), w.base + c.address) << c.endpoint;
        // The scope holds every handle until the end of the test; a handle dropped here would
        // cancel its request before the server saw it.
        scope += w.servizio->chiama(c.endpoint, c.values, [](const EsitoServizio&) {});
    }
    // Works from the catalogue back to the cases: a GET entry that is not opened in the browser
    // fails the test until it has a row in addressCases.
    for (const VoceServizio& v : catalogoServizi())
        if (v.metodo == MetodoServizio::Get && v.trasporto != Trasporto::Browser) {
            EXPECT_TRUE(covered.count(v.nome)) << v.nome << " has no address case";
        }
    w.settle();
    // Several requests are in flight together and may arrive in any order, so order is ignored. A
    // multiset still counts repeats, so a call sent twice would show.
    std::multiset<std::string> expected, got;
    for (const auto& c : cases) expected.insert("/" + c.address);
    for (const auto& t : w.server.targets()) got.insert(t);
    EXPECT_EQ(got, expected);
}

// Three ways to fail: a name that is not in the catalogue, two values for a call that takes one,
// and a page meant for the browser.
TEST(Servizio, CallsThatCannotBeBuiltFailWithoutARequest) {
    ServizioMondo w(0);
    std::vector<std::string> errors;
    Scope scope;
    scope += w.servizio->chiama("servizio_nonesiste.aspx", {}, [&](const EsitoServizio& e) {
        errors.push_back(e.trasportoOk ? "answer" : "failed");
    });
    scope += w.servizio->chiama(
        "servizio_getlivello.aspx", {"1", "2"},
        [&](const EsitoServizio& e) { errors.push_back(e.trasportoOk ? "answer" : "failed"); });
    scope += w.servizio->chiama("privacy.aspx", {}, [&](const EsitoServizio& e) {
        errors.push_back(e.trasportoOk ? "answer" : "failed");
    });
    // The failure comes on a later turn of the loop, so a caller has stored its handle before its
    // callback runs, just as with a real answer.
    EXPECT_TRUE(errors.empty());  // never inside the call
    w.hp->loop.advanceBy(1);
    EXPECT_EQ(errors, (std::vector<std::string>{"failed", "failed", "failed"}));
    // Nothing is even recorded as sent, unlike an offline call, which is.
    EXPECT_TRUE(w.hp->http.sent().empty());
}

TEST(Servizio, BrowserPagesAndPictures) {
    ServizioMondo w(0);
    // The two account pages take their host from the account_site setting, not from the base. A
    // name that is a service call and not a page gives an empty address.
    const std::pair<std::string, std::string> pages[] = {
        {w.servizio->indirizzoPagina("privacy.aspx"), w.base + "rovenza/privacy.aspx"},
        {w.servizio->indirizzoPagina("privacy_commerciale.aspx"),
         w.base + "rovenza/privacy_commerciale.aspx"},
        {w.servizio->indirizzoPagina("privacy_contest.aspx"),
         w.base + "rovenza/privacy_contest.aspx"},
        {w.servizio->indirizzoRegolamento(12), w.base + "rovenza/regolamento_12.aspx"},
        {w.servizio->indirizzoPagina("recupera_nickname.aspx"),
         "http://account.example/rovenza/recupera_nickname.aspx"},
        {w.servizio->indirizzoPagina("elimina_account.aspx"),
         "http://account.example/rovenza/elimina_account.aspx"},
        {w.servizio->indirizzoPagina("servizio_getlivello.aspx"), ""},
    };
    for (const auto& [got, want] : pages) EXPECT_EQ(got, want);
    // A base written without its final "/" names the same folder.
    w.base.pop_back();
    // The client asks for the base through a function, so the change to w.base takes effect
    // without building another client.
    EXPECT_EQ(w.servizio->indirizzo("servizio_getlivello.aspx", {"1"}),
              w.base + "/rovenza/servizio_getlivello.aspx?id=1");
    EXPECT_EQ(w.servizio->indirizzoRegolamento(2), w.base + "/rovenza/regolamento_2.aspx");
    w.base += '/';
    // The base has its final "/" again here, which the expected addresses below rely on.
    EXPECT_TRUE(w.servizio->apriPagina("privacy.aspx"));
    w.servizio->apriRegolamento(3);
    EXPECT_EQ(w.hp->device.opened,
              (std::vector<std::string>{w.base + "rovenza/privacy.aspx",
                                        w.base + "rovenza/regolamento_3.aspx"}));

    w.server.answer("/rovenza/promo/concorso_4.jpg", "JPEGDATA", 200, "image/jpeg");
    w.server.answer("/rovenza/img/coupon 1.png", "missing", 404, "text/html");
    std::vector<ImmagineScaricata> got;
    Scope scope;
    scope += w.servizio->immagineConcorso(4, [&](const ImmagineScaricata& s) { got.push_back(s); });
    scope += w.servizio->immaginePromozione("img/nope.png",
                                            [&](const ImmagineScaricata& s) { got.push_back(s); });
    w.settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].ok);
    // The picture is stored under a fixed name, whatever the contest number and although the
    // server sent a JPEG.
    EXPECT_EQ(got[0].percorso, w.temp.path() / "concorso.png");
    EXPECT_EQ(readAll(got[0].percorso), "JPEGDATA");
    // An error page is no picture and is never stored as one.
    EXPECT_FALSE(got[1].ok);
    EXPECT_FALSE(std::filesystem::exists(w.temp.path() / "promozione.png"));
}

TEST(Servizio, FriendListBody) {
    using A = AmicoDaControllare;
    // Friends are numbered from 1 and their count comes last, as n. An empty list still sends n=0,
    // and an empty name keeps its parameter so that the numbers stay paired.
    const std::pair<std::vector<A>, std::string> cases[] = {
        {{}, "n=0"},
        {{{"11", "Anna"}, {"12", "Bo B"}}, "id1=11&name1=Anna&id2=12&name2=Bo+B&n=2"},
        {{{"1", "Luc\xC3\xA0 & co"}, {"2=3", "x"}, {"3", ""}},
         "id1=1&name1=Luc%C3%A0+%26+co&id2=2%3D3&name2=x&id3=3&name3=&n=3"},
    };
    // The body is built by a static function, so these cases need neither a client nor a server.
    for (const auto& [friends, body] : cases) EXPECT_EQ(Servizio::corpoCheckUserFb(friends), body);

    ServizioMondo w(0);
    w.server.answer("/rovenza/servizio_checkuserfb.aspx",
                    "<r><ok>True</ok><l><a><i>11</i><n>Anna</n></a></l></r>");
    std::optional<EsitoServizio> got;
    Handle h = w.servizio->checkUserFb({{"11", "Anna"}, {"12", "Bo B"}},
                                       [&](const EsitoServizio& e) { got = e; });
    w.settle();
    ASSERT_TRUE(got && got->successo());
    // The list is the second child of the answer, and the name is the second field of its first
    // row.
    EXPECT_EQ(got->figlio(2)->child[0].valore(2), "Anna");
    const auto reqs = w.server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].target, "/rovenza/servizio_checkuserfb.aspx");
    EXPECT_EQ(reqs[0].body, "id1=11&name1=Anna&id2=12&name2=Bo+B&n=2");
    EXPECT_EQ(reqs[0].contentType, "application/x-www-form-urlencoded");
    const auto sent = w.hp->http.sent();
    ASSERT_EQ(sent.size(), 1u);
    // The log of sent requests must hold the same body that reached the server.
    EXPECT_EQ(sent[0].body, reqs[0].body);
}

// Checks three separate questions about each answer: did the transport work, did the body parse,
// and does it say True.
TEST(Servizio, BodiesThatAreNoAnswerFailWithoutStoppingTheApp) {
    struct Case {
        const char* body;
        int status;
        bool success;
        bool parsed;
    };
    // A well-formed "True" body under status 404 or 500 is still not parsed as an answer: the
    // status is judged before the body.
    const Case cases[] = {
        {"<r><ok>True</ok><v>3</v></r>", 200, true, true},
        {"<r><ok>true</ok></r>", 200, false, true},
        {"", 200, false, false},
        {"<html><body><p>Server Error<br></p></body></html>", 200, false, false},
        {"<r><ok>True</ok><v>3", 200, false, false},
        {"<r><ok>True</ok></r>", 404, false, false},  // an error status is no answer
        // A failing service (its storage, say) is a transport failure: the common connection
        // warning, never an answer a page would read as a refusal.
        {"<r><ok>True</ok></r>", 500, false, false},
        {"service unavailable\n", 503, false, false},
        {"\x89PNG\r\n", 200, false, false},
    };
    for (const Case& c : cases) {
        ServizioMondo w(0);
        w.server.answer("/rovenza/servizio_getlivello.aspx", c.body, c.status);
        std::optional<EsitoServizio> got;
        Handle h = w.servizio->chiama("servizio_getlivello.aspx", {"1"},
                                      [&](const EsitoServizio& e) { got = e; });
        w.settle();
        ASSERT_TRUE(got) << c.body;
        // The border is at 500: a 404 counts as a transport that worked with no answer in it, a
        // 503 as a failed transport.
        EXPECT_EQ(got->trasportoOk, c.status < 500) << c.body;
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->successo(), c.success) << c.body;
        EXPECT_EQ(got->risposta.has_value(), c.parsed) << c.body;
        // The raw body is kept even when it was not parsed.
        EXPECT_EQ(got->corpo, c.body);
        if (!c.parsed) {
            // valore may be called without first checking for an answer: it gives an empty string,
            // as for a child that is absent.
            EXPECT_EQ(got->valore(2), "");
        }
    }
}

// Both calls are sent at 0 and fall due at the same virtual time, 50, and their answers go through
// the same file, session.action. Each callback must see its own answer and not the one that was
// stored last.
TEST(Servizio, EachAnswerFileCallReadsItsOwnAnswer) {
    ServizioMondo w;
    w.server.answer("/rovenza/servizio_getlivello.aspx", "<r><ok>True</ok><l>4</l></r>");
    w.server.answer("/rovenza/servizio_getplayer.aspx",
                    "<r><ok>True</ok><id>77</id><nick>Bo</nick></r>");
    std::vector<std::string> seen;
    Scope scope;
    scope += w.servizio->chiama("servizio_getlivello.aspx", {"1"}, [&](const EsitoServizio& e) {
        // to_string prints a double with six decimals, hence "50.000000" in the expected text.
        seen.push_back("livello " + e.valore(2) + " at " + std::to_string(w.hp->loop.now()));
    });
    scope += w.servizio->chiama("servizio_getplayer.aspx", {"1"}, [&](const EsitoServizio& e) {
        seen.push_back("player " + e.valore(3) + " at " + std::to_string(w.hp->loop.now()));
        // Read inside the callback, when the file must already hold this call's answer.
        seen.push_back("file " + readAll(w.docs.path() / "session.action"));
    });
    w.settle();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"livello 4 at 50.000000", "player Bo at 50.000000",
                                        "file <r><ok>True</ok><id>77</id><nick>Bo</nick></r>"}));
}

TEST(Servizio, AnAnswerForACallerThatIsGoneIsNeverDelivered) {
    ServizioMondo w;
    w.server.answer("/rovenza/servizio_getlivello.aspx", "<r><ok>True</ok><l>4</l></r>");
    // This delay is real time, so the answer is still on its way when the page goes.
    w.server.delay("/rovenza/servizio_getlivello.aspx", std::chrono::milliseconds(100));
    int delivered = 0;
    {
        Scope page;
        page += w.servizio->chiama("servizio_getlivello.aspx", {"1"},
                                   [&](const EsitoServizio&) { ++delivered; });
        // 20 ms is short of the default latency of 50, so the call has been sent but cannot have
        // been delivered.
        w.hp->loop.advanceBy(20);
        EXPECT_EQ(w.hp->http.inFlight(), 1u);
    }  // the page is torn down
    // Destroying the scope cancels the call at once, without waiting for the server.
    EXPECT_EQ(w.hp->http.inFlight(), 0u);
    // Let the real answer come back and the virtual time of its delivery pass.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) w.hp->loop.advanceBy(1000.0 / 60);
    // The callback holds a reference to a local variable, as a page's would to the page; running
    // it after the owner has gone would touch dead memory.
    EXPECT_EQ(delivered, 0);
    // The cancelled call leaves no trace on disk either, so a later reader cannot take its answer
    // for a fresh one.
    EXPECT_FALSE(std::filesystem::exists(w.docs.path() / "session.action"));
}

TEST(Servizio, AnswersArriveAtSendTimePlusTheLatency) {
    ServizioMondo w(120);
    w.server.answerWith("/rovenza/test_online.html", [](const testing::StubServer::Request& r) {
        return "<r><ok>True</ok><c>" + r.params.at("c") + "</c></r>";
    });
    // The real answer takes longer than the virtual latency: the clock waits for it.
    w.server.delay("/rovenza/test_online.html", std::chrono::milliseconds(200));
    std::vector<std::pair<double, std::string>> at;
    Scope scope;
    scope += w.servizio->testOnline(1, [&](const EsitoServizio& e) {
        EXPECT_TRUE(e.successo());
        at.emplace_back(w.hp->loop.now(), e.valore(2));
    });
    // Moves the clock so that the second call is sent at 30 while the first is still in flight.
    w.hp->loop.advanceTo(30);
    scope += w.servizio->testOnline(2, [&](const EsitoServizio& e) {
        EXPECT_TRUE(e.successo());
        at.emplace_back(w.hp->loop.now(), e.valore(2));
    });
    // One millisecond before the first answer is due, at 0 + 120.
    w.hp->loop.advanceTo(119);
    EXPECT_TRUE(at.empty());
    w.settle();
    // Each latency counts from its own sending: the second answer comes at 30 + 120 = 150, not 120
    // after the first one.
    EXPECT_EQ(at, (std::vector<std::pair<double, std::string>>{{120, "1"}, {150, "2"}}));
    const auto sent = w.hp->http.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].time, 0);
    EXPECT_EQ(sent[1].time, 30);
    EXPECT_EQ(sent[1].url, w.base + "rovenza/test_online.html?c=2");
}

// An offline failure takes the usual latency, so a caller meets it at the same moment as an answer
// and never inside its own call.
TEST(Servizio, OfflineEveryCallFailsAtTheLatencyWithoutARequest) {
    ServizioMondo w(50, true);
    std::vector<std::string> got;
    Scope scope;
    scope += w.servizio->testOnline(1, [&](const EsitoServizio& e) {
        got.push_back((e.trasportoOk ? "answer at " : "failed at ") +
                      std::to_string(static_cast<int>(w.hp->loop.now())));
    });
    w.settle();
    EXPECT_EQ(got, (std::vector<std::string>{"failed at 50"}));
    EXPECT_TRUE(w.server.requests().empty());
    // The call is logged as sent although the server received nothing, so the log alone does not
    // prove that a request left.
    EXPECT_EQ(w.hp->http.sent().size(), 1u);
}

TEST(Servizio, AHungServerIsATransportFailureAtTheTimeout) {
    ServizioMondo w;
    // The timeout runs in real milliseconds, unlike the latency, which is virtual.
    w.hp->settings.set("http_timeout_ms", "300");
    // The server takes the request and never answers, so only the timeout can end the wait in
    // settle.
    w.server.hang("/rovenza/servizio_getconcorsoattivo.aspx");
    std::optional<EsitoServizio> got;
    double at = -1;
    Handle h =
        w.servizio->chiama("servizio_getconcorsoattivo.aspx", {}, [&](const EsitoServizio& e) {
            got = e;
            at = w.hp->loop.now();
        });
    const auto start = std::chrono::steady_clock::now();
    w.settle();
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->trasportoOk);
    EXPECT_FALSE(got->successo());
    // The virtual clock stands still during the real wait, so the failure arrives at the default
    // latency of 50 and not at 300.
    EXPECT_EQ(at, 50);
    // The request left shortly before start was read, so a little under 300 ms may be measured.
    // The upper bound is wide to allow for a slow machine and only shows that the wait ends.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tizzo

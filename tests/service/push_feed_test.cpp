/*
 * Drives FeedPush, the polling push channel, on a virtual clock and checks what its listeners
 * receive. The requests are answered by a script, or in one test by a stub server over HTTP. The
 * feed is always started inside a loop event; the tests then step the clock past its 5 s polling
 * points and look at the events raised, the addresses asked and the last number kept. The data
 * folder carries the token and the position from one run to the next.
 */
#include "service/push_feed.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/headless_http.h"
#include "support/online_world.h"
#include "support/stub_server.h"

namespace tizzo {
namespace {

using testing::ScriptedHttp;
using testing::TempDir;

// The order of the fields matters: http is built on loop, and on destruction the listener handle
// goes first, then the feed, then the http and loop the feed refers to.
struct MondoFeed {
    TempDir data;
    EventLoop loop;
    ScriptedHttp http{loop};
    std::vector<PushEvent> eventi;
    std::unique_ptr<FeedPush> feed;
    Handle ascolto;

    // Listens before starting, because start raises the Registration event at once: the tests find
    // it in eventi as soon as avvia returns.
    void avvia() {
        feed = std::make_unique<FeedPush>(loop, http, data.path());
        ascolto = feed->listen([this](const PushEvent& e) { eventi.push_back(e); });
        loop.runEvent([this] { feed->start("http://stub.test/"); });
    }
};

// The text goes in as it is, so a caller must already have escaped it: "Coupon &amp; sconti" here
// comes out as the alert "Coupon & sconti".
std::string record(int seq, const std::string& extra, const std::string& testo) {
    return "<n><s>" + std::to_string(seq) + "</s><e>" + extra + "</e><t>" + testo + "</t></n>";
}

TEST(PushFeed, RegistersATokenKeptAcrossRunsAndRaisesEachNotificationOnce) {
    MondoFeed m;
    std::string lista = record(1, "1", "Nuova sfida") + record(2, "4", "Coupon &amp; sconti");
    m.http.rispondi = [&](const HttpRequest&) -> std::optional<std::string> {
        return "<r><ok>True</ok><l>" + lista + "</l></r>";
    };
    m.avvia();
    ASSERT_EQ(m.eventi.size(), 1u);
    EXPECT_EQ(m.eventi[0].kind, PushEvent::Kind::Registration);
    const std::string token = m.eventi[0].token;
    EXPECT_TRUE(isFeedToken(token)) << token;
    EXPECT_TRUE(m.http.inviate.empty()) << "the first request after 5 s";
    // The poll leaves at 5000; the 50 ms more let its answer be delivered before the checks.
    m.loop.advanceTo(5050);
    ASSERT_EQ(m.http.inviate.size(), 1u);
    EXPECT_EQ(m.http.inviate[0].richiesta.url,
              "http://stub.test/rovenza/push_feed.aspx?token=" + token + "&after=0");
    ASSERT_EQ(m.eventi.size(), 3u);
    EXPECT_EQ(m.eventi[1].custom.at("extra"), "1");
    EXPECT_EQ(m.eventi[1].alert, "Nuova sfida");
    EXPECT_EQ(m.eventi[2].custom.at("extra"), "4");
    EXPECT_EQ(m.eventi[2].alert, "Coupon & sconti");
    // The service sends the same records again: nothing new is raised.
    m.loop.advanceTo(10050);
    // "&after=2" is eight characters long, hence the 8; a number of two digits would need a longer
    // tail.
    EXPECT_EQ(m.http.inviate[1].richiesta.url.substr(m.http.inviate[1].richiesta.url.size() - 8),
              "&after=2");
    EXPECT_EQ(m.eventi.size(), 3u);

    // The next run keeps the token and goes on from the last number received.
    MondoFeed again;
    // The copy must come before avvia, which reads the token and the position from this folder.
    std::filesystem::copy(m.data.path(), again.data.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    again.avvia();
    EXPECT_EQ(again.eventi.at(0).token, token);
    again.loop.advanceTo(5000);
    EXPECT_EQ(again.feed->feedUrl().substr(again.feed->feedUrl().size() - 8), "&after=2");
}

TEST(PushFeed, BadAnswersAndFailuresRaiseNothingAndPollingGoesOn) {
    for (std::optional<std::string> body :
         {std::optional<std::string>(), std::optional<std::string>("<html>oops"),
          std::optional<std::string>("<r><ok>False</ok><l>" + record(1, "1", "x") + "</l></r>"),
          std::optional<std::string>("<r><ok>True</ok><l><n><s>x</s><e>1</e></n></l></r>")}) {
        SCOPED_TRACE(body.value_or("(no answer)"));
        MondoFeed m;
        m.http.rispondi = [&](const HttpRequest&) { return body; };
        m.avvia();
        // Polls at 5, 10 and 15 s make the three requests expected below, so a bad answer neither
        // stops the polling nor adds a retry.
        m.loop.advanceTo(15100);
        EXPECT_EQ(m.eventi.size(), 1u) << "only the registration";
        EXPECT_EQ(m.http.inviate.size(), 3u);
        // The refused body does carry a record numbered 1: a number counts only when the answer
        // says True, or that notification would be skipped later.
        EXPECT_EQ(m.feed->lastSeq(), 0u);
    }
}

// The same over real HTTP on loopback, as the desktop asks the service.
TEST(PushFeed, AsksTheServiceOverHttp) {
    testing::StubServer stub;
    stub.answer("/rovenza/push_feed.aspx", "<?xml version=\"1.0\"?><r><ok>True</ok><l>" +
                                               record(5, "2", "Hai vinto") + "</l></r>");
    TempDir data, docs, temp;
    EventLoop loop;
    Files files(docs.path(), temp.path());
    Settings settings;
    HeadlessHttp http(loop, files, settings);
    FeedPush feed(loop, http, data.path());
    std::vector<PushEvent> eventi;
    Handle ascolto = feed.listen([&](const PushEvent& e) { eventi.push_back(e); });
    loop.runEvent([&] { feed.start(stub.base()); });
    loop.advanceTo(5050);
    ASSERT_EQ(eventi.size(), 2u);
    EXPECT_EQ(eventi[1].alert, "Hai vinto");
    EXPECT_EQ(eventi[1].custom.at("extra"), "2");
    EXPECT_EQ(stub.targets(), std::vector<std::string>{
                                  "/rovenza/push_feed.aspx?token=" + feed.token() + "&after=0"});
    // The position is the record's own number, 5, not the count of records received, which is 1.
    EXPECT_EQ(feed.lastSeq(), 5u);
}

TEST(PushFeed, ATokenFileThatIsNotATokenIsReplaced) {
    MondoFeed m;
    // The token goes into the query of each request, where the "&" and "=" of this text would read
    // as a further parameter.
    std::ofstream(m.data.path() / "push_token") << "../../etc&x=1";
    m.avvia();
    EXPECT_TRUE(isFeedToken(m.feed->token()));
}

}  // namespace
}  // namespace tizzo

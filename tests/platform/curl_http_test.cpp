/*
 * Sends requests through CurlHttp to a stub server and checks which callbacks run, what reaches
 * the server and what lands on disk. A test sets the stubbed answers and its limits, sends, keeps
 * the returned handles, and then pumps by hand until the callbacks have filled its local
 * variables. Answers are not delivered inside send, so without pumping a test would see no result.
 * Handles must outlive the wait, since dropping one cancels its request.
 */
#include "platform/curl/curl_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/app_fixture.h"
#include "support/stub_server.h"

namespace tizzo {
namespace {

using namespace std::chrono_literals;
using testing::StubServer;
using testing::TempDir;

// The desktop's backend on its own, pumped by hand as the window's frames would.
struct CurlWorld {
    // Order matters here: http is declared last, so it is built after the loop, files and settings
    // it is given and destroyed before them.
    TempDir docs, temp;
    EventLoop loop;
    Files files{docs.path(), temp.path()};
    Settings settings;
    StubServer server;
    CurlHttp http{loop, files, settings, false};

    HttpRequest get(const std::string& path) {
        HttpRequest r;
        // The path is joined without a separator, so base() has to end in a slash: tests register
        // "/slow" but ask for "slow".
        r.url = server.base() + path;
        return r;
    }
    // Pumps in real time until `done` holds or two seconds pass.
    template <typename Pred>
    bool pumpUntil(Pred done) {
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (!done() && std::chrono::steady_clock::now() < until) {
            http.pump();
            http.wait(5);
        }
        // Asked once more, because the last pump may have met the condition just as the time ran
        // out; done must therefore be harmless to repeat.
        return done();
    }
};

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CurlHttp, ADroppedRequestIsRemovedAndNeverAnswers) {
    CurlWorld w;
    w.server.answer("/slow", "late");
    w.server.delay("/slow", 100ms);
    w.server.answer("/fast", "soon");
    int dropped = 0;
    std::string fast;
    Handle h = w.http.send(w.get("slow"), [&](const HttpResult&) { ++dropped; });
    Handle f = w.http.send(w.get("fast"), [&](const HttpResult& r) { fast = r.body; });
    // Both requests must have reached the server before the drop, so that a transfer under way is
    // cancelled and not one still waiting to start.
    ASSERT_TRUE(w.pumpUntil([&] { return w.server.requests().size() == 2; }));
    const std::size_t before = w.http.pending();  // the fast one may be done already
    h.reset();
    EXPECT_EQ(w.http.pending(), before - 1);
    ASSERT_TRUE(w.pumpUntil([&] { return !fast.empty(); }));
    // Keeps pumping for 250 ms, well past the 100 ms delay of the slow answer, so a callback that
    // survived the drop would have had time to run.
    const auto until = std::chrono::steady_clock::now() + 250ms;
    while (std::chrono::steady_clock::now() < until) {
        w.http.pump();
        w.http.wait(5);
    }
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(fast, "soon");
    EXPECT_EQ(w.http.pending(), 0u);
}

TEST(CurlHttp, KeepsABoundedNumberInFlightAndWaiting) {
    CurlWorld w;
    w.settings.set("http_max_in_flight", "2");
    w.settings.set("http_max_queued", "2");
    w.server.answer("/slow", "x");
    w.server.delay("/slow", 300ms);
    std::vector<int> order;
    int refused = 0;
    Scope scope;
    // With two in flight and two queued, sends 0 and 1 start, 2 and 3 wait, and 4 is refused
    // through its callback with transportOk false.
    for (int i = 0; i < 5; ++i)
        scope += w.http.send(w.get("slow"), [&order, &refused, i](const HttpResult& r) {
            if (r.transportOk)
                order.push_back(i);
            else
                ++refused;
        });
    ASSERT_TRUE(w.pumpUntil([&] { return w.server.requests().size() == 2; }));
    // 150 ms is shorter than the server's 300 ms delay, so the first two are still open and no
    // place has come free for the waiting ones.
    const auto until = std::chrono::steady_clock::now() + 150ms;
    while (std::chrono::steady_clock::now() < until) {
        w.http.pump();
        w.http.wait(5);
    }
    EXPECT_EQ(w.server.requests().size(), 2u);  // the others wait their turn
    ASSERT_TRUE(w.pumpUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(refused, 1);  // the fifth found the queue full
    EXPECT_EQ(w.http.pending(), 0u);
}

TEST(CurlHttp, FileSinksTakeBareNamesAndWholeAnswers) {
    CurlWorld w;
    w.server.answer("/a", "<r>answer</r>");
    w.server.answer("/pic", "PNG", 200, "image/png");
    w.server.answer("/gone", "<html>404</html>", 404, "text/html");
    struct Case {
        std::string path;
        HttpSink sink;
        std::string name;
        bool transportOk;
    };
    const Case cases[] = {
        {"a", HttpSink::DocumentsFile, "session.action", true},
        {"pic", HttpSink::TempFile, "concorso.png", true},
        {"gone", HttpSink::TempFile, "promozione.png", true},  // an answer, but not stored
        {"a", HttpSink::DocumentsFile, "../escape.txt", false},
        {"a", HttpSink::TempFile, "", false},
    };
    std::vector<std::optional<HttpResult>> got(std::size(cases));
    // Declared after got, so the handles go first on the way out and no callback can write into a
    // destroyed vector.
    Scope scope;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpRequest r = w.get(cases[i].path);
        r.sink = cases[i].sink;
        r.fileName = cases[i].name;
        scope += w.http.send(r, [&got, i](const HttpResult& res) { got[i] = res; });
    }
    ASSERT_TRUE(w.pumpUntil([&] {
        for (const auto& g : got)
            if (!g) return false;
        return true;
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[i]->transportOk, cases[i].transportOk) << cases[i].name;
    EXPECT_EQ(readAll(w.docs.path() / "session.action"), "<r>answer</r>");
    EXPECT_EQ(got[0]->body, "<r>answer</r>");
    EXPECT_EQ(readAll(w.temp.path() / "concorso.png"), "PNG");
    EXPECT_FALSE(std::filesystem::exists(w.temp.path() / "promozione.png"));
    EXPECT_FALSE(std::filesystem::exists(w.docs.path().parent_path() / "escape.txt"));
    EXPECT_EQ(w.server.requests().size(), 3u);  // the bad names never went out
    for (const auto& e : std::filesystem::directory_iterator(w.docs.path()))
        EXPECT_NE(e.path().extension(), ".part");
}

TEST(CurlHttp, RefusesWhatIsNotAPlainHttpRequest) {
    CurlWorld w;
    w.settings.set("http_max_body_bytes", "16");
    w.server.answer("/big", std::string(1000, 'x'));
    const std::string urls[] = {"rovenza/test_online.html?c=1", "file:///etc/passwd",
                                "ftp://127.0.0.1/x", w.server.base() + "big"};
    std::vector<std::optional<HttpResult>> got(std::size(urls));
    Scope scope;
    for (std::size_t i = 0; i < std::size(urls); ++i) {
        HttpRequest r;
        r.url = urls[i];
        scope += w.http.send(r, [&got, i](const HttpResult& res) { got[i] = res; });
    }
    EXPECT_FALSE(got[0]);  // never inside send
    // Only the last address is one the server could answer, and its 1000 bytes exceed the limit of
    // 16. The other refusals need no network, so they are expected to be in by then.
    ASSERT_TRUE(w.pumpUntil([&] { return got[3].has_value(); }));
    for (std::size_t i = 0; i < std::size(urls); ++i) {
        ASSERT_TRUE(got[i]) << urls[i];
        EXPECT_FALSE(got[i]->transportOk) << urls[i];
        EXPECT_FALSE(got[i]->error.empty()) << urls[i];
    }
}

}  // namespace
}  // namespace tizzo

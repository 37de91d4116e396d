/*
 * Checks the parsing of a Facebook friends answer on its own, then the Facebook part of the
 * challenge page from button to request. FbWorld scripts both ends: the plug-in's identity and
 * friends answer, and the service's replies to the link and friend-check calls. A test sets the
 * link flag and the token before opening the page, since these decide whether opening it checks
 * the friends, signs in or waits for the button. What happened is then read from the recorded
 * requests, the login and logout counters and the objects on the stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "challenge/facebook_sfide.h"
#include "support/http_scriptato.h"

namespace tizzo {
namespace {

using testing::ServiceWorld;

// The -1 separates "no result" from an empty list, which is a valid result. The summary decides:
// no friends with a total of 3 gives an empty list, while one friend with a total of 0 gives
// nothing.
TEST(AmiciDaGraph, OnlyAnObjectWhoseSummaryCountsFriends) {
    const struct {
        const char* text;
        int amici;  // -1: nothing to check
    } cases[] = {
        {R"({"data":[{"id":"1","name":"A"}],"summary":{"total_count":1}})", 1},
        {R"({"data":[],"summary":{"total_count":3}})", 0},
        {R"({"data":[{"id":"1","name":"A"}],"summary":{"total_count":0}})", -1},
        {R"({"data":[{"id":"1","name":"A"}]})", -1},
        {R"({"summary":"x"})", -1},
        {R"([1,2])", -1},
        {"not json", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        auto a = amiciDaGraph(c.text);
        EXPECT_EQ(a ? static_cast<int>(a->size()) : -1, c.amici) << c.text;
    }
    // A numeric id comes out as text, and the accented name keeps its bytes.
    auto a = amiciDaGraph(R"({"data":[{"id":12,"name":"Zoë"}],"summary":{"total_count":1}})");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[0].id, "12");
    EXPECT_EQ((*a)[0].nome, "Zoë");
}

// Player 42, not yet linked, with a Facebook plug-in whose friends answer carries its summary.
struct FbWorld {
    ServiceWorld w;
    std::string updatefb = "<a><ok>True</ok></a>";

    explicit FbWorld(const std::string& amiciJson) {
        w.start();
        auto& st = w.app->stato;
        st.user_id = "42";
        st.user_nick = "io";
        st.user_mail = "io@example.com";
        auto& fb = w.hp->facebook;
        fb.active = true;
        fb.identity = ScriptedFacebook::Identity{"fb42", "io@example.com", "Io"};
        fb.rawAnswers["me/friends"] = amiciJson;
        // The lambda holds `this` and reads `updatefb` at each request, so a test can still change
        // that answer after construction; the object must not be moved while requests can arrive.
        w.http->rispondi = [this](const HttpRequest& r) -> std::optional<std::string> {
            if (r.url.find("servizio_updatefb.aspx") != std::string::npos) return updatefb;
            if (r.url.find("servizio_checkuserfb.aspx") != std::string::npos)
                return std::string(
                    "<a><ok>True</ok><l><f><i>7</i><n>Anna</n></f>"
                    "<f><i>9</i><n>Bruno</n></f></l></a>");
            return std::nullopt;
        };
    }
    // The friends travel in the request body, not in the address, so the bodies are what the tests
    // compare.
    std::vector<std::string> corpiCheck() {
        std::vector<std::string> out;
        for (const auto& r : w.http->richieste)
            if (r.url.find("servizio_checkuserfb.aspx") != std::string::npos) out.push_back(r.body);
        return out;
    }
};

// The names carry a space, an ampersand, a full stop and a non-ASCII letter, which the check's
// body has to encode.
const char* kTreAmici =
    R"({"data":[{"id":"101","name":"Anna Rossi"},{"id":"102","name":"Bruno & C."},)"
    R"({"id":"103","name":"Zoë"}],"summary":{"total_count":3}})";

TEST(SfidaFacebook, ButtonSignsInLinksTheAccountAndListsTheFriendsWhoPlay) {
    FbWorld f(kTreAmici);
    f.w.goTo("sfida");
    // An unlinked player is not signed in just by opening the page; it takes the button.
    EXPECT_EQ(f.w.hp->facebook.logins, 0);
    f.w.tap("sfida_facebook");
    f.w.advanceBy(200);
    EXPECT_EQ(f.w.hp->facebook.logins, 1);
    // The token of the sign-in goes with the id, so the service can check the id is his.
    EXPECT_EQ(f.w.http
                  ->indirizzi("servizio_updatefb.aspx?mail=io%40example%2Ecom&nick=io&idfb=fb42"
                              "&fbToken=token%2Dfb42")
                  .size(),
              1u);
    EXPECT_TRUE(f.w.app->stato.loggato_with_fb);
    EXPECT_EQ(f.w.app->readFile("loggato_with_fb.txt").second, "true");
    ASSERT_TRUE(f.w.app->stato.facebook_me);
    EXPECT_EQ(f.w.app->stato.facebook_me->at("id"), "fb42");
    // The friends' ids and names are encoded, the keys and separators are not.
    EXPECT_EQ(f.corpiCheck(),
              std::vector<std::string>{"id1=101&name1=Anna+Rossi&id2=102&name2=Bruno+%26+C%2E&"
                                       "id3=103&name3=Zo%C3%AB&n=3"});
    // Rows are numbered by their place in the service's answer, not by player id: Bruno, player 9,
    // is row 2, as the request for iduserfb=9 below confirms.
    EXPECT_NE(f.w.find("sfida_amico_1"), nullptr);
    EXPECT_NE(f.w.find("sfida_amico_2"), nullptr);
    EXPECT_EQ(f.w.app->stage.find("sfida_facebook")->alpha, 0.5);
    EXPECT_FALSE(f.w.app->stage.find("sfida_messaggio")->effectivelyVisible());

    // A friend's challenge button asks the service for that player.
    f.w.tap("sfida_amico_2");
    f.w.advanceBy(100);
    EXPECT_EQ(f.w.http->indirizzi("servizio_getplayerfb.aspx?iduserfb=9").size(), 1u);
}

TEST(SfidaFacebook, FriendCheckBodyForOneAndForAnEmptyList) {
    {
        FbWorld f(R"({"data":[{"id":"5","name":"Ève"}],"summary":{"total_count":1}})");
        // With the flag and the token both set beforehand, opening the page is enough to send the
        // check, without a tap.
        f.w.app->stato.loggato_with_fb = true;
        f.w.hp->facebook.token = "t";
        f.w.goTo("sfida");
        EXPECT_EQ(f.corpiCheck(), std::vector<std::string>{"id1=5&name1=%C3%88ve&n=1"});
    }
    {
        // A total of 2 with no entries still parses to a list, so the check goes out and carries
        // only its count, n=0.
        FbWorld f(R"({"data":[],"summary":{"total_count":2}})");
        f.w.app->stato.loggato_with_fb = true;
        f.w.hp->facebook.token = "t";
        f.w.goTo("sfida");
        EXPECT_EQ(f.corpiCheck(), std::vector<std::string>{"n=0"});
    }
}

// None of these three answers gives a friend list: a total of zero, text that is not JSON, and
// JSON that is not an object.
TEST(SfidaFacebook, NoFriendsOrAnswersThatAreNotJsonSendNoCheck) {
    for (const char* amici : {R"({"data":[],"summary":{"total_count":0}})", "<html>", "[]"}) {
        FbWorld f(amici);
        f.w.app->stato.loggato_with_fb = true;
        f.w.hp->facebook.token = "t";
        f.w.goTo("sfida");
        EXPECT_TRUE(f.corpiCheck().empty()) << amici;
        EXPECT_EQ(f.w.app->stage.find("sfida_amico_1"), nullptr);
    }
}

// The sign-in made on opening neither links the account again nor goes on to the friend check.
TEST(SfidaFacebook, LinkedWithoutTokenOnlySignsInOnOpening) {
    FbWorld f(kTreAmici);
    f.w.app->stato.loggato_with_fb = true;
    f.w.goTo("sfida");
    EXPECT_EQ(f.w.hp->facebook.logins, 1);
    EXPECT_TRUE(f.corpiCheck().empty());
    EXPECT_TRUE(f.w.http->indirizzi("servizio_updatefb.aspx").empty());
    // Dimmed and inert.
    f.w.tap("sfida_facebook");
    f.w.advanceBy(100);
    EXPECT_EQ(f.w.hp->facebook.logins, 1);
}

TEST(SfidaFacebook, AnAccountOfAnotherPlayerIsRefusedAndSignedOut) {
    FbWorld f(kTreAmici);
    f.updatefb = "<a><ok>False</ok></a>";
    f.w.goTo("sfida");
    // Counted before the tap, so that only the sign-out caused by the refusal is measured.
    const int logouts = f.w.hp->facebook.logouts;
    f.w.tap("sfida_facebook");
    f.w.advanceBy(200);
    const auto* a = f.w.hp->alerts.titled("Utente facebook gia utilizzato");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message, "Questo utente facebook è gia assiocato ad un altro acount Tizzo Fumaro");
    EXPECT_EQ(f.w.hp->facebook.logouts, logouts + 1);
    EXPECT_FALSE(f.w.app->stato.loggato_with_fb);
    EXPECT_TRUE(f.corpiCheck().empty());
}

}  // namespace
}  // namespace tizzo

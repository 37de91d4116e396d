/*
 * Drives a test server from both sides, with the operator's commands through `admin` and the
 * devices' requests through `chiama` and `get`, and checks that what the first changes is what the
 * second then sees. Each test starts its own ServizioDiProva, so contests, scores and clock moves
 * do not pass from one test to the next. Within a test the order counts: the picture goes into the
 * media folder before the contest that names it is started, and players are registered before they
 * send scores. Refused commands are checked by their exit status and, for missing pictures, also
 * by the log and a database dump.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "mondo_sfide.h"
#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// The answer's values are read by position: 1 says whether a contest runs, 2 is its number, 4 its
// type, 5 and 6 its first and last day. All six are there even when no contest was ever started,
// with number 0.
TEST(Concorso, OperatorStartsAndStopsAContestThatRunningDevicesSee) {
    ServizioDiProva s;
    auto stato = [&] { return s.chiama("servizio_getconcorsoattivo.aspx", {{"ver", "3"}}); };
    auto r = stato();
    EXPECT_EQ(r.valore(1), "False");
    EXPECT_EQ(r.valore(2), "0");
    EXPECT_EQ(r.child.size(), 6u);

    // The unnamed stream is destroyed at the end of the statement, so the bytes are written and
    // the file closed before `contest start` looks for it.
    std::ofstream(s.media() / "promo" / "natale.jpg", std::ios::binary) << "\xff\xd8jpeg";
    ASSERT_EQ(s.admin({"contest", "start", "--number", "7", "--type", "2", "--picture",
                       "promo/natale.jpg"}),
              0);
    r = stato();
    EXPECT_EQ(r.valore(1), "True");
    EXPECT_EQ(r.valore(2), "7");
    EXPECT_EQ(r.valore(4), "2");
    // The picture is served under a name built from the contest number, not as natale.jpg, so only
    // the number announced above is found.
    auto foto = s.get("rovenza/promo/concorso_7.jpg");
    EXPECT_EQ(foto.stato, 200);
    EXPECT_EQ(foto.corpo, "\xff\xd8jpeg");
    EXPECT_EQ(foto.intestazioni["content-type"], "image/jpeg");
    EXPECT_EQ(s.get("rovenza/promo/concorso_8.jpg").stato, 404);
    // `%2F` is an encoded slash: decoded, the name would climb two folders up to service.db, and
    // it must get the same 404 as an unknown number.
    EXPECT_EQ(s.get("rovenza/promo/concorso_..%2F..%2Fservice.db").stato, 404);

    ASSERT_EQ(s.admin({"contest", "stop"}), 0);
    r = stato();
    EXPECT_EQ(r.valore(1), "False");
    EXPECT_EQ(r.valore(2), "7");  // the promotions number stays
}

// The contest runs from day 2 to day 3, counted from today. The first advance of 172800 seconds
// (two days) lands on day 2, which already counts as running; the second lands on day 4, past the
// end. Before the start the number is announced, but the contest is not active.
TEST(Concorso, DatesDecideOnTheServiceClock) {
    ServizioDiProva s;
    auto oggi = std::time(nullptr);
    // Days are taken in UTC; the ten characters and the terminator fit in the 16 bytes.
    auto data = [](std::time_t t) {
        char b[16];
        std::strftime(b, sizeof b, "%Y-%m-%d", std::gmtime(&t));
        return std::string(b);
    };
    s.immagine("c3.jpg");
    ASSERT_EQ(s.admin({"contest", "start", "--number", "3", "--type", "1", "--picture", "c3.jpg",
                       "--from", data(oggi + 2 * 86400), "--to", data(oggi + 3 * 86400)}),
              0);
    auto r = s.chiama("servizio_getconcorsoattivo.aspx", {{"ver", "3"}});
    EXPECT_EQ(r.valore(1), "False");
    EXPECT_EQ(r.valore(2), "3");
    s.admin({"clock", "advance", "172800"});
    r = s.chiama("servizio_getconcorsoattivo.aspx", {{"ver", "3"}});
    EXPECT_EQ(r.valore(1), "True");
    EXPECT_EQ(r.valore(5), data(oggi + 2 * 86400));
    EXPECT_EQ(r.valore(6), data(oggi + 3 * 86400));
    s.admin({"clock", "advance", "172800"});
    EXPECT_EQ(s.chiama("servizio_getconcorsoattivo.aspx", {{"ver", "3"}}).valore(1), "False");
}

TEST(Concorso, ScoresForTheRunningContestAlsoCountOnItsBoard) {
    ServizioDiProva s;
    auto anna = s.registra("a@rovenza.it", "Anna");
    auto bruno = s.registra("b@rovenza.it", "Bruno");
    s.immagine("c5.jpg");
    ASSERT_EQ(s.admin({"contest", "start", "--number", "5", "--type", "1", "--picture", "c5.jpg"}),
              0);
    auto invia = [&](const std::string& id, long long punti, const std::string& concorso) {
        return s
            .chiama("servizio_setpunteggio_v3.aspx", {{"id", id},
                                                      {"punteggio", std::to_string(punti)},
                                                      {"key", s.firma(punti)},
                                                      {"concorso", concorso}})
            .successo();
    };
    // Bruno's 300 comes after his 900, so the general board must keep the higher one. Anna's 400,
    // sent for contest 5, has to appear on both boards.
    ASSERT_TRUE(invia(anna, 400, "5"));
    ASSERT_TRUE(invia(bruno, 900, "0"));
    ASSERT_TRUE(invia(bruno, 300, "9"));  // not a running contest: general board only
    // Gives "nick:score" in the order of the rows, so one comparison checks order and values
    // together; an answer without the list gives an empty vector.
    auto board = [&](const std::string& concorso) {
        std::vector<std::string> nick;
        auto r = s.chiama("servizio_getclassifica_v3.aspx",
                          {{"n", "30"}, {"id", anna}, {"concorso", concorso}});
        if (auto* l = r.figlio(1))
            for (const auto& v : l->child) nick.push_back(v.valore(2) + ":" + v.valore(4));
        return nick;
    };
    EXPECT_EQ(board("0"), (std::vector<std::string>{"Bruno:900", "Anna:400"}));
    EXPECT_EQ(board("5"), (std::vector<std::string>{"Anna:400"}));
    EXPECT_TRUE(board("9").empty());
}

TEST(Admin, EveryVerbHasHelpAndBadArgumentsAreRefused) {
    ServizioDiProva s;
    std::string out;
    for (const std::vector<std::string>& verbo :
         std::vector<std::vector<std::string>>{{"contest", "start"},
                                               {"contest", "stop"},
                                               {"push"},
                                               {"players"},
                                               {"outbox"},
                                               {"backup"},
                                               {"demo"},
                                               {"clock", "advance"}}) {
        auto args = verbo;
        // Help must win over missing arguments: `contest start` and `backup` are given none here
        // and still have to exit with 0.
        args.push_back("--help");
        EXPECT_EQ(s.admin(args, &out), 0) << verbo[0];
        EXPECT_NE(out.find("usage: tizzo-server admin"), std::string::npos) << verbo[0];
    }
    // With the picture in place, the refusals of type 4 and of 30 February below cannot be due to
    // a missing file.
    s.immagine("a.jpg");
    EXPECT_NE(s.admin({"contest", "start", "--number", "1", "--type", "4", "--picture", "a.jpg"}),
              0);
    EXPECT_NE(s.admin({"contest", "start", "--number", "1", "--type", "1", "--picture",
                       "../../etc/passwd"}),
              0);
    EXPECT_NE(s.admin({"contest", "start", "--number", "1", "--type", "1", "--picture", "a.jpg",
                       "--from", "2026-02-30"}),
              0);
    EXPECT_NE(s.admin({"push", "--player", "1", "--extra", "1", "--text", "x"}), 0);
    EXPECT_NE(s.admin({"frobnicate"}), 0);

    auto copia = s.cartella() / "copia.db";
    ASSERT_EQ(s.admin({"backup", copia.string()}, &out), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(copia));
    EXPECT_NE(s.admin({"backup", copia.string()}), 0);  // never overwrites
}

// A picture the operator has not put in the media folder yet would announce a contest or a
// coupon with nothing to show: both verbs refuse it, say where it was looked for, change
// nothing; the verbs' list says what each does.
TEST(Admin, APictureThatIsNotThereIsRefusedAndTheVerbsSayWhatTheyDo) {
    ServizioDiProva s;
    // Taken before the refused commands and compared after them, so even a partial write by either
    // verb would show.
    const std::string prima = dumpDb(s.db());
    const std::vector<std::vector<std::string>> mancanti{
        {"contest", "start", "--number", "4", "--type", "1", "--picture", "promo/manca.jpg"},
        {"coupon", "give", "--all", "--title", "Sconto", "--hours", "1", "--picture", "manca.png"},
    };
    for (const auto& args : mancanti) {
        EXPECT_EQ(s.admin(args), 2) << args[0];
        std::ifstream log(s.cartella() / "admin.log");
        const std::string detto(std::istreambuf_iterator<char>(log), {});
        // The message has to contain the media folder's path, not just the name the operator
        // typed.
        EXPECT_NE(detto.find("no such picture at " + (s.media()).string()), std::string::npos)
            << detto;
    }
    EXPECT_EQ(dumpDb(s.db()), prima);

    std::string aiuto;
    ASSERT_EQ(s.admin({"--help"}, &aiuto), 0);
    // Whole lines are compared, with indentation and line end, so rewording a verb's help means
    // changing it here too.
    for (const char* riga : {"  contest start  Starts contest N (type 1-3; 1 and 3 collect the "
                             "players' contest data) and stops any other.\n",
                             "  coupon give    Gives a coupon to one player, or to every player "
                             "but the house players, and pushes the news to their devices.\n",
                             "  backup         Copies the whole database into TARGET (a new file), "
                             "consistent while the server runs.\n"})
        EXPECT_NE(aiuto.find(riga), std::string::npos) << aiuto;
}

TEST(Admin, ClockMovesOnlyForATestServer) {
    ServizioDiProva::Opzioni o;
    o.orologioDiProva = false;
    ServizioDiProva s(o);
    EXPECT_NE(s.admin({"clock", "advance", "60"}), 0);
}

}  // namespace
}  // namespace tizzo::prova

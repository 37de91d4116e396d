#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "mondo_sfide.h"
#include "rules/firma_punteggio.h"
#include "rules/replay/replay_log.h"
#include "support/program_run.h"

namespace tizzo::prova {
namespace {

namespace fs = std::filesystem;

// A stand-in for tizzo-replay: it answers each log by its SHA-256 from a folder of answers
// the test wrote (the lines, then the exit status), copies the challenge file it was given,
// and refuses a log it does not know with exit 2.
class FakeReplay {
public:
    FakeReplay() {
        char tmpl[] = "/tmp/tizzo-fake-replay-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::ofstream f(program());
        f << "#!/bin/bash\n"
             "challenge=\nwhile [ $# -gt 1 ]; do\n"
             "  if [ \"$1\" = --challenge ]; then challenge=$2; shift; fi\n"
             "  echo \"$1\" >> '"
          << (dir_ / "args").string()
          << "'; shift\n"
             "done\n"
             "sha=$(sha256sum \"$1\" | cut -d' ' -f1)\n"
             "[ -n \"$challenge\" ] && cp \"$challenge\" '"
          << dir_.string()
          << "'/seen-challenge\n"
             "stat -c %a \"$1\" > '"
          << dir_.string()
          << "'/log-mode\n"
             "a='"
          << dir_.string()
          << "'/answer-$sha\n"
             "[ -f \"$a\" ] || { echo error=unknown log; exit 2; }\n"
             "[ -f \"$a.sleep\" ] && sleep \"$(cat \"$a.sleep\")\"\n"
             "cat \"$a\"; exit $(cat \"$a.status\")\n";
        f.close();
        chmod(program().c_str(), 0755);
    }
    ~FakeReplay() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path program() const { return dir_ / "tizzo-replay"; }
    void answer(const std::string& log, const std::string& lines, int status = 0) {
        const auto sha =
            replay::sha256Hex(reinterpret_cast<const std::uint8_t*>(log.data()), log.size());
        std::ofstream(dir_ / ("answer-" + sha)) << lines;
        std::ofstream(dir_ / ("answer-" + sha + ".status")) << status;
    }
    void sleeps(const std::string& log, int seconds) {
        const auto sha =
            replay::sha256Hex(reinterpret_cast<const std::uint8_t*>(log.data()), log.size());
        std::ofstream(dir_ / ("answer-" + sha + ".sleep")) << seconds;
    }
    std::string file(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path dir_;
};

std::string bytes(const replay::Log& log) {
    const auto b = replay::encode(log);
    return std::string(b.begin(), b.end());
}

replay::Log classicLog(std::uint64_t seed, std::uint32_t touches = 3) {
    replay::Log log;
    log.mode = replay::Mode::Classic;
    log.level = 4;
    log.duration = 120;
    log.seed = seed;
    log.endFrame = 7200;
    for (std::uint32_t i = 0; i < touches; ++i) {
        log.events.push_back({.frame = 100 + 40 * i,
                              .kind = replay::EventKind::TouchDown,
                              .x = 10 + static_cast<int>(i),
                              .y = 20});
        log.events.push_back({.frame = 102 + 40 * i,
                              .kind = replay::EventKind::TouchUp,
                              .x = 10 + static_cast<int>(i),
                              .y = 20});
    }
    return log;
}

// Which program replays the service's logs.
enum class Replayer { StandIn, Real };

struct Replays {
    FakeReplay fake;
    ServizioDiProva s;
    // The real one is tizzo-replay beside the server, on the asset pack it was built with.
    explicit Replays(const std::string& settings, Replayer replayer = Replayer::StandIn)
        : s(ServizioDiProva::Opzioni{.impostazioni = replayer == Replayer::Real
                                                         ? settings
                                                         : settings + "\nreplay_program = " +
                                                               fake.program().string() + "\n"}) {}

    bool uploaded(const std::string& id, const std::string& kind, const std::string& log) {
        const auto sha =
            replay::sha256Hex(reinterpret_cast<const std::uint8_t*>(log.data()), log.size());
        const auto key = md5Maiuscolo(id + kind + sha + "s3gr3t0!");
        auto r = s.post(ServizioDiProva::indirizzo("replay_log.aspx",
                                                   {{"id", id}, {"kind", kind}, {"key", key}}),
                        log, "application/octet-stream");
        return r.stato == 200 && r.corpo.find("<esito>True</esito>") != std::string::npos;
    }
    std::uint64_t seed(const std::string& id) {
        auto r = s.chiama("replay_seed.aspx", {{"id", id}});
        EXPECT_TRUE(r.successo());
        return std::strtoull(r.valore(2).c_str(), nullptr, 10);
    }
    bool score(const std::string& id, long long points) {
        return s
            .chiama("servizio_setpunteggio_v3.aspx", {{"id", id},
                                                      {"punteggio", std::to_string(points)},
                                                      {"key", s.firma(points)},
                                                      {"concorso", "0"}})
            .successo();
    }
    // The general board's entries as "nick=score".
    std::vector<std::string> board(const std::string& id) {
        auto r = s.chiama("servizio_getclassifica_v3.aspx",
                          {{"n", "30"}, {"id", id}, {"concorso", "0"}});
        std::vector<std::string> out;
        if (auto* l = r.figlio(1))
            for (const auto& v : l->child) out.push_back(v.valore(2) + "=" + v.valore(4));
        return out;
    }
    std::string replays() {
        std::string out;
        EXPECT_EQ(s.admin({"replays"}, &out), 0);
        return out;
    }
};

const std::string kRequire = "replay_policy = require";

// Under require: a log replayed to its score lets the score in, once; the seed it used is
// spent, so the same log again, or the same score again, is refused; the replay's figures
// are on the operator's list.
TEST(Replays, AVerifiedReplayLetsItsScoreInOnceAndSpendsItsSeed) {
    Replays w(kRequire);
    const auto anna = w.s.registra("anna@rovenza.it", "Anna");
    const auto seed = w.seed(anna);
    EXPECT_EQ(w.seed(anna), seed) << "one outstanding seed: asking again gives the same";
    const auto log = bytes(classicLog(seed));
    w.fake.answer(log, "score=420\norder=1 ok\nframes=7200\n");

    ASSERT_TRUE(w.uploaded(anna, "classic", log));
    EXPECT_TRUE(w.score(anna, 420)) << w.s.log();
    EXPECT_EQ(w.board(anna), std::vector<std::string>{"Anna=420"});
    EXPECT_EQ(w.fake.file("log-mode"), "600\n") << "the log was a private file";
    EXPECT_NE(w.fake.file("args").find("--cpu-seconds\n5\n--memory-mb\n256\n"), std::string::npos)
        << w.fake.file("args");

    // The seed is spent: the same log is refused at once, the same score finds no replay.
    EXPECT_FALSE(w.uploaded(anna, "classic", log));
    EXPECT_FALSE(w.score(anna, 420));
    EXPECT_NE(w.seed(anna), seed) << "a new seed once the old one was used";

    const auto list = w.replays();
    EXPECT_NE(list.find("\t" + anna + "\tclassic\t420\t420\tverified\t"), std::string::npos)
        << list;
    EXPECT_EQ(righeCon(list, "\tclassic\t"), 1) << "the refused upload ran nothing";
}

// Under require, a correctly signed score is refused unless a replay of the player's own
// game on his outstanding seed gave exactly that score; nothing reaches the board.
TEST(Replays, UnderRequireASignedScoreWithoutAMatchingReplayIsRefused) {
    Replays w(kRequire);
    const auto anna = w.s.registra("anna@rovenza.it", "Anna");
    const auto bice = w.s.registra("bice@rovenza.it", "Bice");
    const auto biceSeed = w.seed(bice);
    struct Case {
        const char* name;
        std::function<bool()> upload;  // what the game sent before the score, if anything
        bool uploadAccepted;
    };
    const std::vector<Case> cases = {
        {"no replay", [] { return true; }, true},
        {"a replay giving another score",
         [&] {
             const auto log = bytes(classicLog(w.seed(anna), 2));
             w.fake.answer(log, "score=300\nframes=7200\n");
             return w.uploaded(anna, "classic", log);
         },
         true},
        {"a seed never issued",
         [&] {
             const auto log = bytes(classicLog(12345));
             w.fake.answer(log, "score=420\nframes=7200\n");
             return w.uploaded(anna, "classic", log);
         },
         false},
        {"another account's seed",
         [&] {
             const auto log = bytes(classicLog(biceSeed));
             w.fake.answer(log, "score=420\nframes=7200\n");
             return w.uploaded(anna, "classic", log);
         },
         false},
        {"a log signed with another key",
         [&] {
             const auto log = bytes(classicLog(w.seed(anna), 4));
             w.fake.answer(log, "score=420\nframes=7200\n");
             const auto sha =
                 replay::sha256Hex(reinterpret_cast<const std::uint8_t*>(log.data()), log.size());
             auto r = w.s.post(ServizioDiProva::indirizzo(
                                   "replay_log.aspx",
                                   {{"id", anna},
                                    {"kind", "classic"},
                                    {"key", md5Maiuscolo(anna + "classic" + sha + "guessed")}}),
                               log, "application/octet-stream");
             return r.corpo.find("True") != std::string::npos;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.upload(), c.uploadAccepted);
        EXPECT_FALSE(w.score(anna, 420));
    }
    EXPECT_TRUE(w.board(anna).empty());
    EXPECT_EQ(contato(w.s.log(), "replay log refused: seed not issued"), 0u)
        << "counted lines come at the stop";
    w.s.ferma();
    EXPECT_EQ(contato(w.s.log(), "replay log refused: seed not issued"), 2u) << w.s.log();
    EXPECT_EQ(contato(w.s.log(), "replay log refused: bad key"), 1u);
}

// Record keeps unverified scores (phones on the fixed protocol); the verified-only boards
// rank only those a replay verified, and a verified score takes the place of a higher
// unverified best there.
TEST(Replays, RecordAcceptsUnverifiedScoresAndVerifiedOnlyBoardsLeaveThemOut) {
    Replays w("replay_policy = record\nboard_verified_only = true");
    const auto anna = w.s.registra("anna@rovenza.it", "Anna");
    EXPECT_TRUE(w.score(anna, 900)) << "record: accepted without a replay";
    EXPECT_TRUE(w.board(anna).empty()) << "but not on a verified-only board";
    const auto log = bytes(classicLog(w.seed(anna)));
    w.fake.answer(log, "score=420\nframes=7200\n");
    ASSERT_TRUE(w.uploaded(anna, "classic", log));
    EXPECT_TRUE(w.score(anna, 420));
    EXPECT_EQ(w.board(anna), std::vector<std::string>{"Anna=420"});
    w.s.ferma();
    w.s.avvia();
    EXPECT_EQ(w.board(anna), std::vector<std::string>{"Anna=420"}) << "the same after a restart";
}

// Bytes the encoder would never write: an event after the game's end.
std::string eventAfterTheEnd(std::uint64_t seed) {
    std::string b = "TZRL";
    b += '\x01';
    b += '\x00';
    auto varint = [&](std::uint64_t v) {
        do {
            unsigned char c = v & 0x7F;
            v >>= 7;
            if (v) c |= 0x80;
            b += static_cast<char>(c);
        } while (v);
    };
    for (std::uint64_t v : {0ULL, 4ULL, 0ULL, 120ULL}) varint(v);  // mode, level, options, s
    varint(seed);
    varint(0);                 // start slot
    b.append(8, '\0');         // start ms 0.0
    varint(10);                // end frame
    varint(1);                 // one event
    varint((20ULL << 4) | 4);  // the back key at frame 20
    return b;
}

// A classic game of the driver's bot (level 4) on `seed`, as the game would upload it, and
// the score the game ended with.
struct BotGame {
    std::string log;
    long long score = -1;
};
BotGame botGame(std::uint64_t seed) {
    testing::ProgramRun run(TIZZO_HEADLESS_BIN);
    const std::string file = (run.folder() / "game.log").string();
    run.args({"--offline", "--seed", "3"});
    run.script("set loggato true\nset user_id 1\nset user_livello 4\nreplay-seed " +
               std::to_string(seed) + "\ngoto gioco\nwait 1400\nautoplay\nreplay-save " + file +
               "\nreplay-orders\n");
    const auto r = run.run();
    BotGame g;
    EXPECT_EQ(r.status, 0) << r.said();
    if (const auto at = r.out.find("\nscore="); at != std::string::npos)
        g.score = std::atoll(r.out.c_str() + at + 7);
    std::ifstream in(file, std::ios::binary);
    g.log.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(g.log.empty()) << r.said();
    return g;
}

// The line of `admin replays` that `before` did not have: the replay a case ran (the pool
// stores it before the call waiting for it goes on; lines of one second are not listed in
// the order they were written).
std::string newestReplay(const std::string& list, const std::string& before) {
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);)
        if (before.find(line + "\n") == std::string::npos) return line;
    return {};
}
std::string field(const std::string& line, int n) {  // the n-th tab-separated field, from 0
    std::size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) at = line.find('\t', at) + 1;
    if (line.empty() || at == std::string::npos || at == 0) return "-";
    return line.substr(at, line.find('\t', at) - at);
}

// Hostile logs against the real tizzo-replay: each is refused (most before anything runs),
// the CPU it cost is what the operator's list shows, and no score of it is stored. The
// bot-perfect log is a valid game: a replay proves an engine produced the score, not that a
// person played it. The table each case makes is printed for the operator's notes.
TEST(Replays, HostileLogsAreRefusedAndStoreNoScore) {
    Replays w(kRequire, Replayer::Real);
    const auto anna = w.s.registra("anna@rovenza.it", "Anna");
    const auto bice = w.s.registra("bice@rovenza.it", "Bice");
    const std::uint64_t seed = w.seed(anna);
    const BotGame own = botGame(seed);
    ASSERT_GT(own.score, 0);
    const BotGame other = botGame(seed ^ 0x5DEECE66DULL);
    const BotGame bices = botGame(w.seed(bice));
    const auto decoded = [](const std::string& b) {
        auto log = replay::decode(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
        EXPECT_TRUE(log);
        return log.value_or(replay::Log{});
    };
    struct Case {
        const char* name;
        std::function<std::string()> log;
        long long claimed;  // the score sent after it, signed as the game signs it
        bool uploadAccepted, scoreAccepted;
        const char* kind = "classic";
    };
    const std::vector<Case> cases = {
        {"truncated", [&] { return own.log.substr(0, own.log.size() / 2); }, own.score, false,
         false},
        {"oversized", [&] { return std::string(70 * 1024, 'x'); }, own.score, false, false},
        {"wrong version",
         [&] {
             auto b = own.log;
             b[4] = 2;
             return b;
         },
         own.score, false, false},
        {"events after the end", [&] { return eventAfterTheEnd(seed); }, own.score, false, false},
        {"a challenge game sent as a classic one",
         [&] {
             auto l = decoded(own.log);
             l.mode = replay::Mode::ChallengeMade;
             return bytes(l);
         },
         own.score, false, false},
        {"another game (another seed)", [&] { return other.log; }, other.score, false, false},
        {"another account's game", [&] { return bices.log; }, bices.score, false, false},
        {"another game's touches on this seed",
         [&] {
             auto l = decoded(other.log);
             l.seed = seed;
             return bytes(l);
         },
         other.score, true, false},
        {"an end frame the game does not end on",
         [&] {
             auto l = decoded(own.log);
             l.endFrame += 600;
             return bytes(l);
         },
         own.score, true, false},
    };
    std::ostringstream table;
    table << "case\tupload\tscore\treplayed\tverdict\tcpu_ms\treason\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = w.replays();
        const std::string log = c.log();
        const bool up = w.uploaded(anna, c.kind, log);
        const bool scored = w.score(anna, c.claimed);
        EXPECT_EQ(up, c.uploadAccepted);
        EXPECT_FALSE(scored);
        const std::string ran = newestReplay(w.replays(), before);
        EXPECT_EQ(!ran.empty(), c.uploadAccepted) << "a replay ran only for what was queued";
        table << c.name << '\t' << (up ? "True" : "refused") << '\t'
              << (scored ? "True" : "refused") << '\t' << field(ran, 4) << '\t' << field(ran, 5)
              << '\t' << field(ran, 6) << '\t' << field(ran, 7) << '\n';
    }
    EXPECT_TRUE(w.board(anna).empty());

    // A perfect bot's log is a valid game: it is verified and its score counts.
    const std::string before = w.replays();
    ASSERT_TRUE(w.uploaded(anna, "classic", own.log));
    EXPECT_TRUE(w.score(anna, own.score));
    const std::string ran = newestReplay(w.replays(), before);
    EXPECT_EQ(field(ran, 5), "verified");
    table << "bot-perfect (valid)\tTrue\tTrue\t" << field(ran, 4) << '\t' << field(ran, 5) << '\t'
          << field(ran, 6) << '\t' << field(ran, 7) << '\n';
    EXPECT_EQ(w.board(anna), std::vector<std::string>{"Anna=" + std::to_string(own.score)});
    EXPECT_EQ(righeCon(w.replays(), "\tclassic\t"), 3) << "only the queued logs ran";
    std::cout << table.str();
}

// What the real replay cannot be made to do, by the stand-in: a replay that does not end is
// killed at the wall-time limit, listed refused, and its score is not stored.
TEST(Replays, AReplayPastItsWallTimeIsKilledAndStoresNoScore) {
    Replays w(kRequire + "\nreplay_wall_seconds = 1");
    const auto anna = w.s.registra("anna@rovenza.it", "Anna");
    const auto b = bytes(classicLog(w.seed(anna), 6));
    w.fake.answer(b, "score=420\nframes=7200\n");
    w.fake.sleeps(b, 30);
    EXPECT_TRUE(w.uploaded(anna, "classic", b));
    EXPECT_FALSE(w.score(anna, 420));
    EXPECT_TRUE(w.board(anna).empty());
    const auto list = w.replays();
    EXPECT_EQ(righeCon(list, "\trefused\t"), 1) << list;
    EXPECT_NE(list.find("no end within the wall-time limit"), std::string::npos) << list;
}

// A challenge made and closed with both sides verified: the challenger's replay produced the
// text and score he sent; the challenged player's log is replayed on the stored text and
// gives his score. A score either replay did not give is refused.
TEST(Replays, AChallengeMadeAndClosedIsVerifiedOnBothSides) {
    Replays w(kRequire);
    const auto aldo = nuovoGiocatore(w.s, "Aldo");
    const auto bice = nuovoGiocatore(w.s, "Bice");
    const auto alias = w.s.chiama("servizio_getplayer.aspx", {{"iduser", aldo.id}}).valore(2);
    auto make = [&](const std::string& score) {
        return w.s
            .chiama("servizio_makesfida.aspx", {{"iduser1", aldo.id},
                                                {"iduser2", alias},
                                                {"score1", score},
                                                {"config", kConfigSfida}})
            .successo();
    };
    replay::Log made = classicLog(77);
    made.mode = replay::Mode::ChallengeMade;
    made.level = 8;
    const auto madeLog = bytes(made);
    w.fake.answer(madeLog,
                  "score=40\norder=1\norder=2\nchallenge=" + kConfigSfida + "\nframes=7200\n");
    ASSERT_TRUE(w.uploaded(aldo.id, "made", madeLog));
    EXPECT_FALSE(make("50")) << "the replay gave 40";
    ASSERT_TRUE(make("40")) << w.s.log();

    const auto attive = w.s.chiama("servizio_getsfideactive.aspx", {{"iduser", bice.id}});
    ASSERT_EQ(attive.figlio(3)->child.size(), 1u);
    const std::string handle = attive.figlio(3)->child[0].valore(5);
    auto close = [&](const std::string& score) {
        return w.s.chiama("servizio_closesfida.aspx", {{"idsfida", handle}, {"score2", score}})
            .successo();
    };
    replay::Log taken;
    taken.mode = replay::Mode::ChallengeTaken;
    taken.level = 8;
    taken.duration = 120;
    taken.challengeHash = replay::challengeTextHash(kConfigSfida);
    taken.endFrame = 7200;
    const auto takenLog = bytes(taken);
    w.fake.answer(takenLog, "score=35\nframes=7200\n");
    ASSERT_TRUE(w.uploaded(bice.id, "closed", takenLog));
    EXPECT_FALSE(close("60")) << "the replay gave 35";
    ASSERT_TRUE(close("35")) << w.s.log();
    EXPECT_EQ(w.fake.file("seen-challenge"), kConfigSfida)
        << "replayed on the text stored for the challenge";

    const auto list = w.replays();
    EXPECT_NE(list.find("\t" + aldo.id + "\tmade\t40\t40\tverified\t"), std::string::npos) << list;
    EXPECT_NE(list.find("\t" + bice.id + "\tclosed\t35\t35\tverified\t"), std::string::npos)
        << list;
}

}  // namespace
}  // namespace tizzo::prova

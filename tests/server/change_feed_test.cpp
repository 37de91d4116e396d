#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/punteggi.h"
#include "feed/change_log.h"
#include "feed/lettore_cambi.h"
#include "storage/migrazioni.h"
#include "storage/sqlite_storage.h"
#include "support/temp_dir.h"

namespace tizzo::server {
namespace {

// One database file, as several instances share one database.
struct Database {
    tizzo::testing::TempDir dir;
    std::filesystem::path file = dir.path() / "feed.db";
    Database() {
        SqliteStorage db(file);
        applicaMigrazioni(db);
    }
    std::unique_ptr<SqliteStorage> apri() const { return std::make_unique<SqliteStorage>(file); }
};

// An instance's memory: its boards and the reader of the feed that keeps them.
struct Istanza {
    Classifiche classifiche;
    LettoreCambi lettore;
    explicit Istanza(const Database& d)
        : lettore(d.apri(), {.carica = [this](Storage& db) { classifiche.carica(db); },
                             .applica = [this](const auto& c) { classifiche.applica(c); }}) {
        lettore.caricaOra();
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> board() const {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& v : classifiche.leggi(0, 1000, std::nullopt).primi)
            out.emplace_back(v.account, v.punteggio);
        return out;
    }
};

std::int64_t registra(Storage& db, const std::string& nick) {
    std::int64_t id = 0;
    db.scrivi([&](Transazione& tx) {
        DatiAccount d;
        d.mail = nick + "@rovenza.it";
        d.nick = nick;
        EXPECT_EQ(registraAccount(tx, d, 1'000, id), 0);
    });
    return id;
}

void punteggio(Storage& db, std::int64_t account, std::int64_t punti, std::int64_t adesso) {
    db.scrivi([&](Transazione& tx) {
        EXPECT_EQ(registraInvio(tx, adesso, {account, punti, "", 0}).esito,
                  EsitoPunteggio::kAccettato);
    });
}

// The board as SQL ranks it: the truth every instance must reach.
std::vector<std::pair<std::int64_t, std::int64_t>> boardInSql(Storage& db) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    db.leggi([&](Transazione& tx) {
        for (const auto& r :
             tx.esegui("SELECT account_id, score FROM best_scores WHERE contest = 0 "
                       "ORDER BY score DESC, reached_at, seq, account_id"))
            out.emplace_back(r.intero(0), r.intero(1));
    });
    return out;
}

// Scores, a removal and a nickname written by another instance (another connection's
// commits, and one row put straight into the database) reach this instance's boards.
TEST(ChangeFeed, AnInstanceConvergesOnWhatAnotherCommitted) {
    Database d;
    auto altra = d.apri();
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(registra(*altra, "g" + std::to_string(i)));
    Istanza a(d);
    EXPECT_TRUE(a.board().empty());

    for (int i = 0; i < 40; ++i)
        punteggio(*altra, ids[static_cast<std::size_t>(i)], 100 + (i * 37) % 500, 2'000 + i);
    punteggio(*altra, ids[3], 900, 3'000);
    punteggio(*altra, ids[3], 800, 3'001);  // not a best: no row
    // A row written by hand, as a tool or another engine's writer would.
    altra->scrivi([&](Transazione& tx) {
        tx.esegui(
            "UPDATE best_scores SET score = 950, reached_at = 3100, seq = 999 WHERE "
            "account_id = ? AND contest = 0",
            {ids[7]});
        tx.esegui(
            "INSERT INTO change_log (pos, kind, account_id, contest, score, reached_at, seq, at) "
            "VALUES ((SELECT COALESCE(MAX(pos), 0) + 1 FROM change_log), 'S', ?, 0, 950, 3100, "
            "999, 0)",
            {ids[7]});
    });
    EXPECT_NE(a.board(), boardInSql(*altra));
    ASSERT_TRUE(a.lettore.giro());
    EXPECT_EQ(a.board(), boardInSql(*altra));
    EXPECT_EQ(a.board().front(), (std::pair<std::int64_t, std::int64_t>{ids[7], 950}));

    altra->scrivi([&](Transazione& tx) {
        eliminaAccount(tx, ids[7]);
        DatiAccount nuovo;
        nuovo.mail = "g3@rovenza.it";
        nuovo.nick = "Giulia";
        EXPECT_EQ(aggiornaAccount(tx, ids[3], nuovo), 0);
    });
    ASSERT_TRUE(a.lettore.giro());
    EXPECT_EQ(a.board(), boardInSql(*altra));
    EXPECT_EQ(a.classifiche.mia(0, ids[3]).nick, "Giulia");
    EXPECT_FALSE(a.classifiche.mia(0, ids[7]).nick);

    // A second instance started now loads the same from its snapshot.
    Istanza b(d);
    EXPECT_EQ(b.board(), a.board());
}

// The feed may bring a row twice or out of commit order: the boards end the same, and a
// removed account stays removed whatever comes after.
TEST(ChangeFeed, RowsTwiceOrOutOfOrderGiveTheSameBoards) {
    auto migliore = [](std::int64_t a, std::int64_t punti, std::int64_t quando) {
        Cambio c;
        c.account = a;
        c.punteggio = punti;
        c.quando = quando;
        c.sequenza = quando;
        c.nick = "p" + std::to_string(a);
        return c;
    };
    std::vector<Cambio> cambi;
    for (std::int64_t a = 1; a <= 20; ++a)
        for (std::int64_t k = 1; k <= 3; ++k)
            cambi.push_back(migliore(a, a * 10 + k * 3, a * 10 + k));
    Cambio via;
    via.tipo = Cambio::Tipo::Rimosso;
    via.account = 5;
    cambi.push_back(via);
    Cambio nick;
    nick.tipo = Cambio::Tipo::Nick;
    nick.account = 9;
    nick.nick = "p9";  // the same as its score rows carry
    cambi.push_back(nick);

    auto boards = [](const std::vector<Cambio>& righe) {
        Classifiche c;
        c.applica(righe);
        std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> out;
        for (const auto& v : c.leggi(0, 100, std::nullopt).primi)
            out.emplace_back(v.account, v.punteggio, c.mia(0, v.account).nick.value_or("?"));
        return out;
    };
    const auto attese = boards(cambi);
    ASSERT_EQ(attese.size(), 19u);
    EXPECT_EQ(std::get<0>(attese.front()), 20);
    EXPECT_EQ(std::get<1>(attese.front()), 209);

    std::mt19937 rng(7);
    struct Caso {
        const char* nome;
        std::function<std::vector<Cambio>()> righe;
    };
    const Caso casi[] = {
        {"reversed", [&] { return std::vector<Cambio>(cambi.rbegin(), cambi.rend()); }},
        {"each twice",
         [&] {
             auto r = cambi;
             r.insert(r.end(), cambi.begin(), cambi.end());
             return r;
         }},
        {"shuffled",
         [&] {
             auto r = cambi;
             std::shuffle(r.begin(), r.end(), rng);
             return r;
         }},
        {"the removed account's rows again after it",
         [&] {
             auto r = cambi;
             r.push_back(migliore(5, 10'000, 1));
             return r;
         }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(boards(k.righe()), attese);
    }
}

// A storage whose reads wait at a gate: the load is held in the middle of its snapshot.
class LetturaTrattenuta : public Storage {
public:
    explicit LetturaTrattenuta(Storage& db) : db_(db) {}
    void leggi(const std::function<void(Transazione&)>& fn) override {
        entrata_.set_value();
        cancello_.get_future().wait();
        db_.leggi(fn);
    }
    void scrivi(const std::function<void(Transazione&)>& fn) override { db_.scrivi(fn); }
    std::future<void> entrata() { return entrata_.get_future(); }
    void apri() { cancello_.set_value(); }

private:
    Storage& db_;
    std::promise<void> entrata_, cancello_;
};

// Loading the boards takes no lock a score needs: while a load is held half-way, a score
// commits and reaches the boards; once the load ends, the boards hold both.
TEST(ChangeFeed, TheLoadDoesNotHoldBackAScore) {
    Database d;
    auto scrittore = d.apri();
    const auto prima = registra(*scrittore, "Prima");
    const auto durante = registra(*scrittore, "Durante");
    punteggio(*scrittore, prima, 300, 2'000);

    Classifiche c;
    auto lettura = d.apri();
    LetturaTrattenuta trattenuta(*lettura);
    auto entrata = trattenuta.entrata();
    auto carico = std::async(std::launch::async, [&] { c.carica(trattenuta); });
    ASSERT_EQ(entrata.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(c.pronte());

    // What a score submission does: its commit, then its update of the boards.
    auto invio = std::async(std::launch::async, [&] {
        EsitoInvio esito;
        scrittore->scrivi([&](Transazione& tx) {
            esito = registraInvio(tx, 2'001, {durante, 500, "", 0});
        });
        for (const auto& [contest, voce] : esito.nuoviMigliori) c.aggiorna(contest, voce);
    });
    EXPECT_EQ(invio.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    trattenuta.apri();
    carico.get();
    invio.get();
    EXPECT_TRUE(c.pronte());
    const auto v = c.leggi(0, 10, durante);
    ASSERT_EQ(v.primi.size(), 2u);
    EXPECT_EQ(v.primi[0].account, durante);
    EXPECT_EQ(v.rank, 1u);
    EXPECT_EQ(v.primi[1].account, prima);
}

// The log is pruned by age, but its last row stays (the single writer numbers on from it):
// rows written after a prune are read, none skipped.
TEST(ChangeFeed, PruningKeepsTheNumberingAndSkipsNothing) {
    Database d;
    auto db = d.apri();
    const auto id = registra(*db, "Anna");
    Istanza a(d);
    punteggio(*db, id, 100, 2'000);
    ASSERT_TRUE(a.lettore.giro());
    db->scrivi([](Transazione& tx) { EXPECT_GT(potaCambi(tx, std::time(nullptr) + 60), 0); });
    std::int64_t rimaste = 0;
    db->leggi(
        [&](Transazione& tx) { rimaste = tx.una("SELECT COUNT(*) FROM change_log")->intero(0); });
    EXPECT_EQ(rimaste, 1);
    punteggio(*db, id, 200, 2'001);
    ASSERT_TRUE(a.lettore.giro());
    EXPECT_EQ(a.board(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{id, 200}}));
}

}  // namespace
}  // namespace tizzo::server

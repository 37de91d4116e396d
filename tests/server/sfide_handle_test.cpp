#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "domain/challenge/player_alias.h"
#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

using server::PlayerAlias;

// The database's alias key, read as the service reads it, so a test can name an opponent
// the way the challenger's own view names him.
PlayerAlias aliasDelDb(const std::string& db) {
    std::string hex;
    apriDbDiProva(db)->leggi([&](server::Transazione& tx) {
        if (auto r = tx.una("SELECT value FROM secrets WHERE name = 'alias_key'"))
            hex = r->testo(0);
    });
    PlayerAlias::Key key{};
    for (std::size_t i = 0; i < key.size() && 2 * i + 1 < hex.size(); ++i)
        key[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return PlayerAlias(key);
}

std::string chiudi(ServizioDiProva& s, const std::string& handle, const std::string& score) {
    return s
        .get(ServizioDiProva::indirizzo("servizio_closesfida.aspx",
                                        {{"idsfida", handle}, {"score2", score}}))
        .corpo;
}

// A thousand waiting challenges, then a client that guesses close handles: no guess closes
// one, no answer names any player's id or e-mail, and after ten unknown handles that address
// gets no close answered at all, not even with a real handle, until its bucket refills.
TEST(SfideHandle, GuessingAgainstAThousandChallengesGivesNoIdAndNoMail) {
    ServizioDiProva s;
    Giocatore a = nuovoGiocatore(s, "Aldo", false);
    std::vector<Giocatore> sfidati;
    for (int k = 0; k < 5; ++k)
        sfidati.push_back(nuovoGiocatore(s, "Sfidato" + std::to_string(k), false));
    const PlayerAlias alias = aliasDelDb(s.db());
    for (const auto& b : sfidati) {
        const std::string aliasB = alias.aliasFor(std::stoll(a.id), std::stoll(b.id));
        for (int score = 0; score < 200; ++score)
            ASSERT_TRUE(s.chiama("servizio_makesfida.aspx", {{"iduser1", a.id},
                                                             {"iduser2", aliasB},
                                                             {"score1", std::to_string(score)},
                                                             {"config", kConfigSfida}})
                            .successo());
    }

    // The handles the lists show use far more than 31 bits.
    auto ricevute = s.chiama("servizio_getsfideactive.aspx", {{"iduser", sfidati[0].id}});
    ASSERT_EQ(ricevute.figlio(3)->child.size(), 100u);
    std::set<std::string> visti;
    int larghi = 0;
    for (const auto& r : ricevute.figlio(3)->child) {
        visti.insert(r.valore(5));
        if (std::llabs(std::stoll(r.valore(5))) >= (1LL << 31)) ++larghi;
    }
    EXPECT_EQ(visti.size(), 100u);
    EXPECT_GE(larghi, 95);
    const std::string vera = ricevute.figlio(3)->child[0].valore(5);

    std::vector<std::string> segreti{a.id, a.mail};
    for (const auto& b : sfidati) {
        segreti.push_back(b.id);
        segreti.push_back(b.mail);
    }
    std::mt19937_64 rng(20240607);
    std::vector<std::string> tentativi;
    for (int k = 1; k <= 40; ++k) tentativi.push_back(std::to_string(k));
    for (int k = 0; k < 200; ++k)
        tentativi.push_back(std::to_string(static_cast<std::int64_t>(rng())));
    // The challenger's own handles do not close his challenges either.
    const auto attive = s.chiama("servizio_getsfideactive.aspx", {{"iduser", a.id}});
    for (const auto& r : attive.figlio(2)->child) tentativi.push_back(r.valore(5));
    tentativi.push_back(vera);  // a real handle, once the address is held back
    for (const auto& t : tentativi) {
        const std::string corpo = chiudi(s, t, "120");
        auto parsed = parseRisposta(corpo);
        ASSERT_TRUE(parsed) << corpo;
        EXPECT_FALSE(parsed->successo()) << t;
        for (const auto& segreto : segreti) EXPECT_EQ(corpo.find(segreto), std::string::npos);
    }

    // A request line for each of the ten unknown handles, none for a refused guess.
    EXPECT_EQ(righeCon(s.log(), "GET closesfida "), 10);

    // Ten minutes later the same address closes with the real handle.
    ASSERT_EQ(s.admin({"clock", "advance", "600"}), 0);
    auto chiusa = s.chiama("servizio_closesfida.aspx", {{"idsfida", vera}, {"score2", "120"}});
    ASSERT_TRUE(chiusa.successo());
    EXPECT_EQ(chiusa.valore(3), sfidati[0].id);

    // The log counts the refusals instead of writing a line per guess, and names no handle.
    s.ferma();
    const std::string log = s.log();
    EXPECT_EQ(contato(log, "closesfida unknown handle"), 10u) << log;
    EXPECT_EQ(contato(log, "rate limit closesfida"), tentativi.size() - 10) << log;
    std::istringstream righe(log);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.find("closesfida") == std::string::npos) continue;
        EXPECT_TRUE(riga.find("GET closesfida ") != std::string::npos ||
                    riga.find("counted: ") != std::string::npos)
            << riga;
    }
    EXPECT_EQ(log.find(vera), std::string::npos);
}

// A close sent again answers exactly what the first close answered, whatever score it
// carries: nothing new is learnt by closing twice.
TEST(SfideHandle, ARepeatedCloseAnswersTheStoredResultByteForByte) {
    ServizioDiProva s;
    Giocatore a = nuovoGiocatore(s, "Aldo", false);
    Giocatore b = nuovoGiocatore(s, "Bice", false);
    const PlayerAlias alias = aliasDelDb(s.db());
    ASSERT_TRUE(s.chiama("servizio_makesfida.aspx",
                         {{"iduser1", a.id},
                          {"iduser2", alias.aliasFor(std::stoll(a.id), std::stoll(b.id))},
                          {"score1", "150"},
                          {"config", kConfigSfida}})
                    .successo());
    const std::string handle =
        s.chiama("servizio_getsfideactive.aspx", {{"iduser", b.id}}).figlio(3)->child[0].valore(5);
    const std::string prima = chiudi(s, handle, "120");
    ASSERT_TRUE(parseRisposta(prima)->successo());
    EXPECT_EQ(chiudi(s, handle, "90"), prima);
    EXPECT_EQ(chiudi(s, handle, "120"), prima);
}

}  // namespace
}  // namespace tizzo::prova

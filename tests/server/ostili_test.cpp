#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// Every text parameter of the challenge, board and coupon endpoints, one at a time, takes each
// hostile value (or goes missing) while the others stay valid: each request gets a
// well-formed negative answer and the database stays as it was.
TEST(InputOstili, EveryParameterGetsANegativeAnswerAndChangesNothing) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    const Giocatore b = nuovoGiocatore(s, "Bice");
    const std::string aliasB = s.chiama("servizio_getplayer.aspx", {{"iduser", a.id}}).valore(2);
    ASSERT_TRUE(
        s.chiama(
             "servizio_makesfida.aspx",
             {{"iduser1", a.id}, {"iduser2", aliasB}, {"score1", "100"}, {"config", kConfigSfida}})
            .successo());
    const auto ricevuta =
        s.chiama("servizio_getsfideactive.aspx", {{"iduser", b.id}}).figlio(3)->child.at(0);
    std::string coupon;
    s.immagine("coupon/s.jpg");
    ASSERT_EQ(s.admin({"coupon", "give", "--player", a.id, "--title", "Sconto", "--hours", "1",
                       "--picture", "s.jpg"},
                      &coupon),
              0);
    coupon.pop_back();
    pushDi(s, a.token);
    pushDi(s, b.token);

    struct Endpoint {
        std::string nome;
        ServizioDiProva::Coppie validi;          // a request that would do its work
        bool classifica = false;                 // no flag: a negative answer is an empty board
        std::vector<std::string> facoltativi{};  // may go missing: a default stands in
    };
    // Valid except that the one parameter under test changes; the valid requests that
    // change something (a new challenge, a close, a leave, an activation) are never sent
    // whole.
    const std::vector<Endpoint> endpoints{
        {"servizio_makesfida.aspx",
         {{"iduser1", a.id}, {"iduser2", aliasB}, {"score1", "150"}, {"config", kConfigSfida}}},
        {"servizio_closesfida.aspx", {{"idsfida", ricevuta.valore(5)}, {"score2", "120"}}},
        {"servizio_leavesfida.aspx", {{"idsfida", ricevuta.valore(5)}, {"iduser", b.id}}},
        {"servizio_getsfideactive.aspx", {{"iduser", a.id}}},
        {"servizio_getsfidecomplete.aspx", {{"iduser", a.id}}},
        {"servizio_getplayer.aspx", {{"iduser", b.id}}},
        {"servizio_getplayerfb.aspx", {{"iduserfb", "123"}}},
        {"servizio_getclassificasfide.aspx", {{"n", "30"}, {"id", a.id}}, true},
        {"servizio_getCouponList.aspx", {{"iduser", a.id}}},
        {"servizio_activeCoupon.aspx", {{"idcoupon", coupon}}},
    };
    const std::string mega(1024 * 1024, '7');
    struct Valore {
        const char* cosa;
        std::string testo;
        bool manca = false;
    };
    const std::vector<Valore> ostili{
        {"SQL", "1' OR '1'='1"},
        {"SQL, statement", "1; DROP TABLE accounts; --"},
        {"markup", "<b>1</b>&amp;\"'"},
        {"invalid UTF-8", "1\xC3\x28\xFF"},
        {"1 MB", mega},
        {"negative", "-1"},
        {"huge", "99999999999999999999999"},
        {"missing", "", true},
    };
    // The acknowledgements just answered from memory reach the database with the feed's
    // next round (every 100 ms): the picture is taken once it holds still.
    std::string prima = dumpDb(s.db());
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::string ora = dumpDb(s.db());
        if (ora == prima) break;
        prima = std::move(ora);
    }
    for (const auto& e : endpoints) {
        for (std::size_t k = 0; k < e.validi.size(); ++k) {
            for (const auto& v : ostili) {
                ServizioDiProva::Coppie p;
                for (std::size_t i = 0; i < e.validi.size(); ++i) {
                    if (i != k)
                        p.push_back(e.validi[i]);
                    else if (!v.manca)
                        p.emplace_back(e.validi[i].first, v.testo);
                }
                const std::string cosa = e.nome + " " + e.validi[k].first + ": " + v.cosa;
                auto r = s.get(ServizioDiProva::indirizzo(e.nome, p));
                EXPECT_EQ(r.stato, 200) << cosa;
                EXPECT_EQ(r.intestazioni["cache-control"], "no-store") << cosa;
                auto parsed = parseRisposta(r.corpo);
                ASSERT_TRUE(parsed) << cosa;
                const bool facoltativo =
                    v.manca && std::find(e.facoltativi.begin(), e.facoltativi.end(),
                                         e.validi[k].first) != e.facoltativi.end();
                if (facoltativo) continue;  // well-formed, and the dump below shows no change
                if (e.classifica) {
                    EXPECT_TRUE(parsed->figlio(1) && parsed->figlio(1)->child.empty()) << cosa;
                    EXPECT_TRUE(!parsed->figlio(2) || parsed->figlio(2)->child.empty()) << cosa;
                } else {
                    EXPECT_FALSE(parsed->successo()) << cosa;
                }
            }
        }
    }
    EXPECT_EQ(dumpDb(s.db()), prima);
    EXPECT_TRUE(pushDi(s, a.token).empty());
    EXPECT_TRUE(pushDi(s, b.token).empty());
    // And the service still does its work.
    EXPECT_TRUE(
        s.chiama("servizio_closesfida.aspx", {{"idsfida", ricevuta.valore(5)}, {"score2", "120"}})
            .successo());
}

}  // namespace
}  // namespace tizzo::prova

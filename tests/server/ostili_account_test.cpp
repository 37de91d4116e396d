/*
 * Runs a table of endpoints against a table of hostile values. Each endpoint row holds a valid
 * request and the names of the parameters to spoil; the loops rebuild the request with one of them
 * replaced or dropped, send it and check the answer. A dump of the database from before the loops
 * is compared with one taken after them, so the setup has to be finished before the first dump. A
 * last registration shows that odd text is still accepted where free text belongs.
 */
#include <gtest/gtest.h>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// The account, score, board and push endpoints: each parameter that names or proves
// something takes each hostile value (or goes missing) while the others stay valid. Each
// request gets a well-formed negative answer and the database stays as it was.
TEST(InputOstili, AccountScoreAndBoardParametersGetANegativeAnswerAndChangeNothing) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    // Aldo is tied to Facebook id 4242 first, so that the Facebook login row below would succeed
    // if sent whole. Otherwise its refusals would prove nothing about the hostile value.
    ASSERT_TRUE(s.chiama("servizio_updatefb.aspx", {{"mail", a.mail},
                                                    {"nick", a.nick},
                                                    {"idfb", "4242"},
                                                    {"fbToken", s.tokenFacebook("4242")}})
                    .successo());
    // Bice stays without a Facebook id, which leaves the row that links her to 777 with real work
    // to do.
    const Giocatore b = nuovoGiocatore(s, "Bice");

    struct Endpoint {
        std::string nome;
        ServizioDiProva::Coppie validi;    // a request that would do its work
        // Each name must also appear in validi: a name that matches no pair there would let the
        // whole valid request through, and it would do its work.
        std::vector<std::string> provati;  // the parameters put to the test
        bool classifica = false;           // no flag: a negative answer is an empty board
    };
    // Takes the list by value and appends the three device fields, so a row can wrap its own pairs
    // in place.
    auto dispositivo = [](ServizioDiProva::Coppie p) {
        p.insert(p.end(), {{"deviceToken", ""}, {"deviceType", "0"}, {"udid", ""}});
        return p;
    };
    // Ids, tokens and signatures come from the accounts just made, so one spoiled parameter is the
    // only reason to refuse. In the score row the key is made for 300, and a replaced punteggio
    // therefore travels with a key for another number.
    const std::vector<Endpoint> endpoints{
        {"servizio_login_sfide.aspx",
         dispositivo({{"mail", a.mail},
                      {"nick", a.nick},
                      {"fase", "1"},
                      {"privacy", "0"},
                      {"consenso_newsletter", "0"}}),
         {"mail", "nick"}},
        {"servizio_loginfb.aspx",
         dispositivo({{"idfb", "4242"}, {"fbToken", s.tokenFacebook("4242")}}),
         {"idfb", "fbToken"}},
        {"servizio_registrati_sfide.aspx",
         dispositivo({{"mail", "nuovo@esempio.it"},
                      {"nick", "Nuovo"},
                      {"privacy1", "1"},
                      {"privacy2", "0"},
                      {"tipo", "1"}}),
         {"mail", "privacy1"}},
        {"servizio_updatedatauser_sfide.aspx",
         dispositivo({{"id", b.id},
                      {"mail", b.mail},
                      {"nick", b.nick},
                      {"nome", "Bice"},
                      {"cognome", "Neri"},
                      {"data", "1990-3-7"},
                      {"privacy1", "1"},
                      {"privacy2", "0"},
                      {"privacy3", "1"},
                      {"privacy4", "1"}}),
         {"id", "mail", "nome", "cognome", "data", "privacy1", "privacy3", "privacy4"}},
        {"servizio_getdatauser_v3.aspx", {{"id", a.id}, {"nick", a.nick}}, {"id", "nick"}},
        {"servizio_updatefb.aspx",
         {{"mail", b.mail}, {"nick", b.nick}, {"idfb", "777"}, {"fbToken", s.tokenFacebook("777")}},
         {"mail", "nick", "idfb", "fbToken"}},
        {"servizio_checkuserfb.aspx", {{"id1", "4242"}, {"name1", "Aldo"}, {"n", "1"}}, {"n"}},
        {"servizio_setpunteggio_v3.aspx",
         {{"id", a.id}, {"punteggio", "300"}, {"key", s.firma(300)}, {"concorso", "0"}},
         {"id", "punteggio", "key", "concorso"}},
        {"servizio_getlivello.aspx", {{"id", a.id}}, {"id"}},
        {"servizio_getclassifica_v3.aspx",
         {{"n", "30"}, {"id", a.id}, {"concorso", "0"}},
         {"n", "id", "concorso"},
         true},
        {"push_feed.aspx", {{"token", a.token}, {"after", "0"}}, {"after"}},
    };
    // Digits only, 1,048,576 of them, so it is the length and not a stray character that makes the
    // value unacceptable.
    const std::string mega(1024 * 1024, '7');
    struct Valore {
        const char* cosa;
        std::string testo;
        // When set, the pair is left out of the request altogether and testo is not used.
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
    // Taken after both players and the Facebook link exist, since those writes are meant to stay.
    const std::string prima = dumpDb(s.db());
    for (const auto& e : endpoints) {
        for (const auto& provato : e.provati) {
            for (const auto& v : ostili) {
                // Rebuilt for each value, keeping the order of the valid pairs. For id with
                // "negative", the getlivello row becomes the single pair id=-1.
                ServizioDiProva::Coppie p;
                for (const auto& coppia : e.validi) {
                    if (coppia.first != provato)
                        p.push_back(coppia);
                    else if (!v.manca)
                        p.emplace_back(coppia.first, v.testo);
                }
                // Names the endpoint, parameter and value in a failure, as in
                // "servizio_getlivello.aspx id: negative".
                const std::string cosa = e.nome + " " + provato + ": " + v.cosa;
                auto r = s.get(ServizioDiProva::indirizzo(e.nome, p));
                EXPECT_EQ(r.stato, 200) << cosa;
                EXPECT_EQ(r.intestazioni["cache-control"], "no-store") << cosa;
                auto parsed = parseRisposta(r.corpo);
                // Ends the test if the body does not parse, because the checks below dereference
                // the result.
                ASSERT_TRUE(parsed) << cosa;
                // A board has no success flag to look at: its first child must be there and empty,
                // and there must be no second child.
                if (e.classifica)
                    EXPECT_TRUE(parsed->figlio(1) && parsed->figlio(1)->child.empty() &&
                                !parsed->figlio(2))
                        << cosa;
                else
                    EXPECT_FALSE(parsed->successo()) << cosa;
            }
        }
    }
    // Compared once after the loops, so a difference shows that some request wrote, but not which
    // one.
    EXPECT_EQ(dumpDb(s.db()), prima);
    // Free texts are stored as sent and come back as sent, markup and all.
    auto reg = s.chiama("servizio_registrati_sfide.aspx", dispositivo({{"mail", "x@esempio.it"},
                                                                       {"nick", "<b>'; --"},
                                                                       {"privacy1", "1"},
                                                                       {"privacy2", "0"},
                                                                       {"tipo", "1"}}));
    // The id in the answer is needed for the next request, so a refused registration has to stop
    // here.
    ASSERT_TRUE(reg.successo());
    EXPECT_EQ(
        s.chiama("servizio_getdatauser_v3.aspx", {{"id", reg.valore(2)}, {"nick", "<b>'; --"}})
            .valore(4),
        "<b>'; --");
}

}  // namespace
}  // namespace tizzo::prova

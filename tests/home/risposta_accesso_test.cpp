/*
 * Feeds service answers, built as XML text and parsed, to leggiRispostaAccesso and checks which
 * sign-in result comes back for each of the three forms. The esito helper turns a list of child
 * texts into a delivered answer, and risposta supplies the children of a whole one, which tests
 * then spoil by a bad id or a cut. Where the result is Accesso, the account it carries goes on to
 * registraAccesso, which writes it into a StatoGlobale already holding older values.
 */
#include "home/account/risposta_accesso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/esito_servizio.h"
#include "shell/stato_globale.h"

namespace tizzo {
namespace {

// Transport and status are set to success so that the body alone decides the result. An empty
// string still yields a `<v></v>` child, which differs from a child that is absent. Texts go in
// unescaped, so they must hold no markup.
EsitoServizio esito(const std::vector<std::string>& figli) {
    std::string xml = "<risposta>";
    for (const auto& f : figli) xml += "<v>" + f + "</v>";
    EsitoServizio e;
    e.trasportoOk = true;
    e.status = 200;
    e.risposta = parseRisposta(xml + "</risposta>");
    return e;
}

// A whole signed-in answer of each form with `id` as child 2.
std::vector<std::string> risposta(FormaAccesso forma, const std::string& id) {
    switch (forma) {
        case FormaAccesso::Login:
            return {"True", id, "C0D", "1", "", "1", "true"};
        case FormaAccesso::Facebook:
            return {"True", id, "C0D", "1", "", "1", "true", "m@x.it", "Mimmo"};
        case FormaAccesso::Registrazione:
            return {"True", id};
    }
    return {};
}

const FormaAccesso kForme[] = {FormaAccesso::Login, FormaAccesso::Facebook,
                               FormaAccesso::Registrazione};

TEST(RispostaAccesso, AnAccountIdThatIsNoPlainNumberSignsNobodyIn) {
    // The 19-digit id would still fit a signed 64-bit integer, yet it must be refused, as must a
    // leading zero or a plus sign.
    const std::string casi[] = {
        "abc", "",    std::string(1 << 20, '7'), "-5", "042", "1234567890123456789", "4 2",
        "+41", "41x",
    };
    for (auto forma : kForme)
        for (const auto& id : casi) {
            // One id is 1,048,576 characters long, so the trace keeps just its first 20.
            SCOPED_TRACE(id.substr(0, 20) + " form " + std::to_string(static_cast<int>(forma)));
            EXPECT_EQ(leggiRispostaAccesso(esito(risposta(forma, id)), forma).esito,
                      EsitoAccesso::Rifiutato);
        }
}

TEST(RispostaAccesso, AnAnswerLackingAChildItsFormReadsSignsNobodyIn) {
    const struct {
        FormaAccesso forma;
        std::size_t figli;  // the answer cut after this many children
    } casi[] = {
        {FormaAccesso::Login, 1},    {FormaAccesso::Login, 3},    {FormaAccesso::Login, 5},
        {FormaAccesso::Login, 6},    {FormaAccesso::Facebook, 1}, {FormaAccesso::Facebook, 3},
        {FormaAccesso::Facebook, 7}, {FormaAccesso::Facebook, 8}, {FormaAccesso::Registrazione, 1},
    };
    for (const auto& c : casi) {
        auto figli = risposta(c.forma, "41");
        // Each count is below the form's full length (7, 9 and 2), so resize only shortens; a
        // larger one would append empty children. Login cut at 6 lacks its seventh child.
        figli.resize(c.figli);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.forma)) + " cut at " +
                     std::to_string(c.figli));
        EXPECT_EQ(leggiRispostaAccesso(esito(figli), c.forma).esito, EsitoAccesso::Rifiutato);
    }
}

TEST(RispostaAccesso, AWholeAnswerIsStoredAsItsFormSays) {
    for (auto forma : kForme) {
        // Blanks around the id are dropped, giving "41" below, whereas the blank inside "4 2" gets
        // that id refused.
        auto r = leggiRispostaAccesso(esito(risposta(forma, " 41 ")), forma);
        ASSERT_EQ(r.esito, EsitoAccesso::Accesso);
        StatoGlobale st;
        // Old values are planted first, so that a field left alone can be told from one
        // overwritten or cleared.
        st.user_mail = "prima@x.it";
        st.user_nick = "Prima";
        st.user_codice = "VECCHIO";
        st.codiceContest = true;
        registraAccesso(st, r.accesso);
        EXPECT_EQ(st.user_id, "41");
        const bool registrazione = forma == FormaAccesso::Registrazione;
        // A registration answer has no code, and the previous account's must not survive it:
        // "VECCHIO" becomes empty and codiceContest turns false.
        EXPECT_EQ(st.user_codice, registrazione ? "" : "C0D");
        EXPECT_EQ(st.codiceContest, !registrazione);
        EXPECT_EQ(st.tipoLogin, registrazione ? "" : "1");
        const bool facebook = forma == FormaAccesso::Facebook;
        EXPECT_EQ(st.user_mail, facebook ? "m@x.it" : "prima@x.it");
        EXPECT_EQ(st.user_nick, facebook ? "Mimmo" : "Prima");
        EXPECT_EQ(st.loggato_with_fb, facebook);
    }
}

// The e-mail login's child 5, when given, is the account's nickname as stored: it replaces the
// one typed, which the service matched whatever its case.
TEST(RispostaAccesso, TheLoginAnswersNicknameReplacesTheTypedOne) {
    auto r = leggiRispostaAccesso(esito({"True", "41", "", "1", "Anna", "0", "False"}),
                                  FormaAccesso::Login);
    ASSERT_EQ(r.esito, EsitoAccesso::Accesso);
    StatoGlobale st;
    st.user_nick = "ANNA";
    registraAccesso(st, r.accesso);
    EXPECT_EQ(st.user_nick, "Anna");
    EXPECT_FALSE(st.loggato_with_fb);
}

TEST(RispostaAccesso, ConsentStillNeededAndRefusals) {
    // The rows pin the order of the checks: "abc" with consent 0 is refused, so the id is judged
    // before consent. The first child must match "True" in case too. The last two rows have all
    // nine children, so their refusal can't come from a short answer.
    const struct {
        std::vector<std::string> figli;
        EsitoAccesso login, facebook;
    } casi[] = {
        // Known, without consent 1: nothing past child 4 is needed.
        {{"True", "41", "", "0"}, EsitoAccesso::ConsensoMancante, EsitoAccesso::ConsensoMancante},
        {{"True", "41", "", ""}, EsitoAccesso::ConsensoMancante, EsitoAccesso::ConsensoMancante},
        {{"True", "abc", "", "0"}, EsitoAccesso::Rifiutato, EsitoAccesso::Rifiutato},
        {{"False", "41", "", "1", "", "1", "true", "m", "n"},
         EsitoAccesso::Rifiutato,
         EsitoAccesso::Rifiutato},
        {{"true", "41", "", "1", "", "1", "true", "m", "n"},
         EsitoAccesso::Rifiutato,
         EsitoAccesso::Rifiutato},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.figli[0] + " " + c.figli[1] + " " + c.figli[3]);
        EXPECT_EQ(leggiRispostaAccesso(esito(c.figli), FormaAccesso::Login).esito, c.login);
        EXPECT_EQ(leggiRispostaAccesso(esito(c.figli), FormaAccesso::Facebook).esito, c.facebook);
    }
    // No parsed body is set here, so the reader must refuse before looking for any child.
    EsitoServizio illeggibile;
    illeggibile.trasportoOk = true;
    for (auto forma : kForme)
        EXPECT_EQ(leggiRispostaAccesso(illeggibile, forma).esito, EsitoAccesso::Rifiutato);
}

}  // namespace
}  // namespace tizzo

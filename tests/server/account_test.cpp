/*
 * Drives the account endpoints of a test service and checks the replies by field position:
 * registration, login, profile update, Facebook linking, and finally what the log reveals. Each
 * test starts its own ServizioDiProva and registers the accounts it needs first, because a taken
 * e-mail or nickname exists only once someone holds it. On a refused registration or update, field
 * 2 carries the reason code; on a successful registration or login it carries the account id. The
 * helpers at the top fill in a whole parameter set, so a test names only the values it is about.
 */
#include <gtest/gtest.h>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

using Coppie = ServizioDiProva::Coppie;

// Short registration, tipo 1, without name or birth date. Consent 1 is given unless p1 is "0",
// which is how a case withholds it.
Coppie breve(const std::string& mail, const std::string& nick, const std::string& p1 = "1") {
    return {{"mail", mail}, {"nick", nick},      {"privacy1", p1},    {"privacy2", "0"},
            {"tipo", "1"},  {"deviceToken", ""}, {"deviceType", "0"}, {"udid", ""}};
}

// Contest registration, tipo 2. The surname and the first two consents are fixed, while p3
// (contest regulation) and p4 (contest privacy) vary because code 3 depends on that pair.
Coppie lungo(const std::string& mail, const std::string& nick, const std::string& nome,
             const std::string& data, const std::string& p3, const std::string& p4) {
    return {{"mail", mail},   {"nick", nick},    {"nome", nome},      {"cognome", "Rossi"},
            {"data", data},   {"privacy1", "1"}, {"privacy2", "1"},   {"privacy3", p3},
            {"privacy4", p4}, {"tipo", "2"},     {"deviceToken", ""}, {"deviceType", "0"},
            {"udid", ""}};
}

// The defaults are a plain first login that carries no consents; the consent pop-up's call passes
// fase "2" with both consents as "1".
Coppie login(const std::string& mail, const std::string& nick, const std::string& fase = "1",
             const std::string& privacy = "0", const std::string& newsletter = "0") {
    return {{"mail", mail},
            {"nick", nick},
            {"fase", fase},
            {"privacy", privacy},
            {"consenso_newsletter", newsletter},
            {"deviceToken", ""},
            {"deviceType", "0"},
            {"udid", ""}};
}

TEST(Account, RegistrationRefusalCodesInTheirDocumentedOrder) {
    ServizioDiProva s;
    // This account must exist before the cases run, or codes 5 and 6 would have nothing to collide
    // with.
    s.registra("preso@rovenza.it", "Preso");
    struct Caso {
        const char* nome;
        Coppie parametri;
        std::string codice;
    };
    // Two rows are wrong in two ways and settle which check wins, the lower code each time: an
    // empty e-mail without consent answers 1 rather than 2, and a taken e-mail without consent
    // answers 2 rather than 5.
    const std::vector<Caso> casi{
        {"no e-mail (and no consent)", breve("", "Nuovo", "0"), "1"},
        {"malformed e-mail", breve("senza-chiocciola", "Nuovo"), "1"},
        {"one-letter nickname", breve("a@rovenza.it", "N"), "1"},
        {"nickname of spaces", breve("a@rovenza.it", "    "), "1"},
        {"consent 1 missing (e-mail taken too)", breve("preso@rovenza.it", "Nuovo", "0"), "2"},
        {"contest regulation without contest privacy",
         lungo("a@rovenza.it", "Nuovo", "Anna", "1990-3-7", "1", "0"), "3"},
        {"contest without a first name", lungo("a@rovenza.it", "Nuovo", "", "1990-3-7", "1", "1"),
         "4"},
        {"30 February", lungo("a@rovenza.it", "Nuovo", "Anna", "1990-2-30", "1", "1"), "4"},
        {"29 February of a common year",
         lungo("a@rovenza.it", "Nuovo", "Anna", "2001-2-29", "1", "1"), "4"},
        {"born in 1900", lungo("a@rovenza.it", "Nuovo", "Anna", "1900-5-5", "1", "1"), "4"},
        {"born in the future", lungo("a@rovenza.it", "Nuovo", "Anna", "2999-1-1", "1", "1"), "4"},
        {"e-mail taken, other case and spaces", breve(" PRESO@Rovenza.it ", "Nuovo"), "5"},
        {"nickname taken, other case", breve("a@rovenza.it", "preso"), "6"},
    };
    // The cases share one service and mostly the same free e-mail and nickname, so a case that
    // registered them by mistake would also make the registration after the loop fail.
    for (const auto& c : casi) {
        auto r = s.chiama("servizio_registrati_sfide.aspx", c.parametri);
        EXPECT_EQ(r.valore(1), "False") << c.nome;
        EXPECT_EQ(r.valore(2), c.codice) << c.nome;
    }
    // None of them created anything: the e-mail and nickname are still free.
    EXPECT_FALSE(s.registra("a@rovenza.it", "Nuovo").empty());
    // 2000 is divisible by 400 and so a leap year: its 29 February is accepted where that of 2001
    // was refused. The e-mail and nickname are new because the registration just above has taken
    // the others.
    auto leap = s.chiama("servizio_registrati_sfide.aspx",
                         lungo("b@rovenza.it", "Bisestile", "Anna", "2000-2-29", "1", "1"));
    EXPECT_TRUE(leap.successo());
}

TEST(Account, LoginMatchesBothFieldsOneWayAndRecordsTheConsents) {
    ServizioDiProva s;
    auto id = s.registra("mario@rovenza.it", "Mario R");
    // Leading and trailing spaces and letter case differ from the stored values in both fields,
    // and the login must still find the same account.
    auto r = s.chiama("servizio_login_sfide.aspx", login("  MARIO@rovenza.IT", "mario r "));
    ASSERT_TRUE(r.successo());
    EXPECT_EQ(r.valore(2), id);
    EXPECT_EQ(r.valore(4), "1");
    EXPECT_EQ(r.valore(5), "Mario R") << "the account's nickname, as stored";
    EXPECT_EQ(r.valore(6), "0");  // no contest data
    // Pins the length of the reply, so an added or dropped field fails here even when the fields
    // read above keep their values.
    EXPECT_EQ(r.child.size(), 7u);
    // The e-mail alone is not enough: with another nickname the login is refused. Two empty fields
    // must not match an account either.
    EXPECT_FALSE(
        s.chiama("servizio_login_sfide.aspx", login("mario@rovenza.it", "Luigi")).successo());
    EXPECT_FALSE(s.chiama("servizio_login_sfide.aspx", login("", "")).successo());

    // The consent pop-up's call records the newsletter choice.
    EXPECT_EQ(s.chiama("servizio_getdatauser_v3.aspx", {{"id", id}, {"nick", "Mario R"}}).valore(6),
              "0");
    // Field 6 of the user data reads "0" just before this call and "1" just after it, so the
    // change comes from this login and not from the registration.
    EXPECT_EQ(
        s.chiama("servizio_login_sfide.aspx", login("mario@rovenza.it", "Mario R", "2", "1", "1"))
            .valore(4),
        "1");
    auto dati = s.chiama("servizio_getdatauser_v3.aspx", {{"id", id}, {"nick", "Mario R"}});
    ASSERT_TRUE(dati.successo());
    EXPECT_EQ(dati.valore(3), "mario@rovenza.it");
    EXPECT_EQ(dati.valore(4), "Mario R");
    EXPECT_EQ(dati.valore(5), "1");
    EXPECT_EQ(dati.valore(6), "1");
    // An id alone does not give the e-mail away.
    EXPECT_FALSE(
        s.chiama("servizio_getdatauser_v3.aspx", {{"id", id}, {"nick", "Altro"}}).successo());
}

TEST(Account, ProfileUpdateCompletesTheContestDataWithTheSameCodes) {
    ServizioDiProva s;
    auto id = s.registra("anna@rovenza.it", "Anna");
    s.registra("altra@rovenza.it", "Altra");
    // Sends a full profile for Anna's account and varies only what the codes depend on. Consent 4
    // stays "1", so p3 alone decides whether the contest consents are complete.
    auto aggiorna = [&](const std::string& mail, const std::string& nick, const std::string& data,
                        const std::string& p3) {
        return s.chiama("servizio_updatedatauser_sfide.aspx", {{"id", id},
                                                               {"mail", mail},
                                                               {"nick", nick},
                                                               {"nome", "Anna"},
                                                               {"cognome", "Bianchi"},
                                                               {"data", data},
                                                               {"privacy1", "1"},
                                                               {"privacy2", "0"},
                                                               {"privacy3", p3},
                                                               {"privacy4", "1"},
                                                               {"deviceToken", ""},
                                                               {"deviceType", "0"},
                                                               {"udid", ""}});
    };
    // The mirror of the registration case for code 3: there the regulation was accepted without
    // the privacy, here the privacy without the regulation. Either half alone is refused.
    EXPECT_EQ(aggiorna("anna@rovenza.it", "Anna", "1990-3-7", "0").valore(2), "3");
    EXPECT_EQ(aggiorna("anna@rovenza.it", "Anna", "1990-13-7", "1").valore(2), "4");
    EXPECT_EQ(aggiorna("ALTRA@rovenza.it", "Anna", "1990-3-7", "1").valore(2), "5");
    EXPECT_EQ(aggiorna("anna@rovenza.it", "altra", "1990-3-7", "1").valore(2), "6");
    // Anna keeps her own e-mail and nickname, so the checks for 5 and 6 must not count the account
    // being updated as a holder.
    EXPECT_TRUE(aggiorna("anna@rovenza.it", "Anna", "1990-3-7", "1").successo());
    // Login's field 6 tells whether the contest data is there: "0" after a short registration, as
    // in the login test, and "1" once the update is accepted.
    EXPECT_EQ(s.chiama("servizio_login_sfide.aspx", login("anna@rovenza.it", "Anna")).valore(6),
              "1");
    EXPECT_FALSE(
        s.chiama("servizio_updatedatauser_sfide.aspx", {{"id", "123456789012"}}).successo());
}

TEST(Account, FacebookIdLinksToOneAccount) {
    ServizioDiProva s;
    auto r = s.chiama("servizio_registrati_sfide.aspx", {{"mail", "fb@rovenza.it"},
                                                         {"nick", "Faccia"},
                                                         {"privacy1", "1"},
                                                         {"privacy2", "0"},
                                                         {"tipo", "1"},
                                                         {"deviceToken", ""},
                                                         {"deviceType", "0"},
                                                         {"udid", ""},
                                                         {"facebook_id", "1000123"},
                                                         {"fbToken", s.tokenFacebook("1000123")}});
    ASSERT_TRUE(r.successo());
    const std::string token = s.tokenFacebook("1000123");
    // No e-mail or nickname is sent: the Facebook id, with its token, is what finds the account.
    auto fb = s.chiama("servizio_loginfb.aspx", {{"idfb", "1000123"},
                                                 {"deviceToken", ""},
                                                 {"deviceType", "0"},
                                                 {"udid", ""},
                                                 {"fbToken", token}});
    ASSERT_TRUE(fb.successo());
    EXPECT_EQ(fb.valore(2), r.valore(2));
    EXPECT_EQ(fb.valore(4), "1");
    EXPECT_EQ(fb.valore(8), "fb@rovenza.it");
    EXPECT_EQ(fb.valore(9), "Faccia");
    EXPECT_FALSE(s.chiama("servizio_loginfb.aspx", {{"idfb", "999"}}).successo());

    s.registra("altro@rovenza.it", "Altro");
    // The token is made for the same id that is being linked, so the refusals below turn on the
    // account and the link rather than on a mismatched token.
    auto collega = [&](const std::string& mail, const std::string& nick, const std::string& idfb) {
        return s
            .chiama("servizio_updatefb.aspx", {{"mail", mail},
                                               {"nick", nick},
                                               {"idfb", idfb},
                                               {"fbToken", s.tokenFacebook(idfb)}})
            .successo();
    };
    EXPECT_FALSE(collega("altro@rovenza.it", "Altro", "1000123"));  // already someone else's
    // The nickname does not belong to this e-mail. The next call links the same id 2000 with
    // success, which shows that the refused attempt left no link behind.
    EXPECT_FALSE(collega("altro@rovenza.it", "Sbagliato", "2000"));
    EXPECT_TRUE(collega("altro@rovenza.it", "Altro", "2000"));
    EXPECT_EQ(
        s.chiama("servizio_loginfb.aspx", {{"idfb", "2000"}, {"fbToken", s.tokenFacebook("2000")}})
            .valore(9),
        "Altro");

    // The friends who play, from a POST body read as a form whatever its content type.
    for (const char* tipo : {"", "text/plain", "application/x-www-form-urlencoded"}) {
        // Of the three ids sent, 555 is linked to no account, so two come back, in the order sent.
        // The form decoding turns + into a space and %C3%A8 into è, and the name returned is the
        // caller's "Fab è", not the account's nickname "Faccia".
        auto res = s.post(
            "rovenza/servizio_checkuserfb.aspx",
            "id1=1000123&name1=Fab+%C3%A8&id2=555&name2=Nessuno&id3=2000&name3=Al&n=3", tipo);
        auto p = parseRisposta(res.corpo);
        ASSERT_TRUE(p && p->successo()) << tipo;
        auto* lista = p->figlio(2);
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->child.size(), 2u) << tipo;
        EXPECT_EQ(lista->child[0].valore(1), "1000123");
        EXPECT_EQ(lista->child[0].valore(2), "Fab è");
        EXPECT_EQ(lista->child[1].valore(1), "2000");
    }
    // Asking about no friends is still a success, and the list element is present but empty.
    auto nessuno = parseRisposta(s.post("rovenza/servizio_checkuserfb.aspx", "n=0").corpo);
    ASSERT_TRUE(nessuno && nessuno->successo());
    EXPECT_TRUE(nessuno->figlio(2)->child.empty());
}

TEST(Account, LogLinesCarryNoEmailIdOrQuery) {
    ServizioDiProva s;
    auto id = s.registra("segreto@rovenza.it", "Segreto");
    s.chiama("servizio_login_sfide.aspx", login("segreto@rovenza.it", "Segreto"));
    s.chiama("servizio_getlivello.aspx", {{"id", id}});
    // The log is read after the service has stopped, when no request can still add to it.
    s.ferma();
    auto log = s.log();
    // Proves first that the login was logged at all; with an empty log the absence checks below
    // would pass without testing anything.
    EXPECT_NE(log.find("GET login_sfide 200 "), std::string::npos) << log;
    // The search is case-sensitive, so the e-mail's and the nickname's spelling are both tried;
    // "mail=" would betray a logged query string.
    for (const std::string& segreto :
         {std::string("segreto"), std::string("Segreto"), id, std::string("mail=")})
        EXPECT_EQ(log.find(segreto), std::string::npos) << segreto << "\n" << log;
}

}  // namespace
}  // namespace tizzo::prova

/*
 * Drives the HTML pages through a running service: the consent texts, the contest regulations, the
 * nickname reminder and the account deletion. Pages are fetched or posted as a browser would do
 * it, then the effects are checked elsewhere, in the outbox the admin command prints and in the
 * answers of the game's endpoints.
 */
#include <gtest/gtest.h>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// Borrows the encoding of the URL builder and keeps what follows the question mark, so a form body
// is escaped just like a query. The "x" is a throwaway page name.
std::string form(const std::vector<std::pair<std::string, std::string>>& coppie) {
    std::string q = ServizioDiProva::indirizzo("x", coppie);
    return q.substr(q.find('?') + 1);
}

TEST(Pagine, ConsentAndRegulationPagesAreItalianHtml) {
    ServizioDiProva s;
    for (const char* p : {"privacy.aspx", "privacy_commerciale.aspx", "privacy_contest.aspx"}) {
        auto r = s.get(std::string("rovenza/") + p);
        EXPECT_EQ(r.stato, 200) << p;
        EXPECT_EQ(r.intestazioni["content-type"], "text/html; charset=utf-8") << p;
        EXPECT_NE(r.corpo.find("<html lang=\"it\">"), std::string::npos) << p;
        EXPECT_NE(r.corpo.find("Titolare del trattamento"), std::string::npos) << p;
    }
    // Asked before the contest exists, so the 200 further down is owed to the start command.
    EXPECT_EQ(s.get("rovenza/regolamento_5.aspx").stato, 404);
    s.immagine("promo/c5.jpg");
    ASSERT_EQ(s.admin({"contest", "start", "--number", "5", "--type", "1", "--picture",
                       "promo/c5.jpg", "--from", "2027-03-01", "--to", "2027-03-31"}),
              0);
    auto reg = s.get("rovenza/regolamento_5.aspx");
    EXPECT_EQ(reg.stato, 200);
    // The dates go in as 2027-03-01 and must come out day first, as 01/03/2027.
    EXPECT_NE(reg.corpo.find("Il concorso numero 5 si svolge dal 01/03/2027 al 31/03/2027"),
              std::string::npos);
    // Contest 5 exists by now, so these are refused for their spelling alone: a leading zero, a
    // sign, a letter or another extension.
    for (const char* t : {"rovenza/regolamento_x.aspx", "rovenza/regolamento_05.aspx",
                          "rovenza/regolamento_5.html", "rovenza/regolamento_-5.aspx"})
        EXPECT_EQ(s.get(t).stato, 404) << t;
}

TEST(Pagine, RecoverNicknameMailsTheAccountAndNeverTellsWhetherAnAddressExists) {
    ServizioDiProva s;
    nuovoGiocatore(s, "Aldo");
    const auto vuota = s.get("rovenza/recupera_nickname.aspx");
    EXPECT_EQ(vuota.stato, 200);
    EXPECT_NE(vuota.corpo.find("<form method=\"post\""), std::string::npos);
    const auto nota =
        s.post("rovenza/recupera_nickname.aspx", form({{"mail", " ALDO@esempio.it "}}),
               "application/x-www-form-urlencoded");
    const auto ignota =
        s.post("rovenza/recupera_nickname.aspx", form({{"mail", "chi@esempio.it"}}));
    // Equal bodies are what keep a visitor from learning which addresses have an account.
    EXPECT_EQ(nota.corpo, ignota.corpo);
    s.post("rovenza/recupera_nickname.aspx", form({{"mail", "aldo@esempio.it"}}));  // within 10 min
    std::string outbox;
    ASSERT_EQ(s.admin({"outbox"}, &outbox), 0);
    // The mail goes to the address as it was registered, not as it was typed into the form.
    EXPECT_NE(outbox.find("To: Aldo@esempio.it"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("\"Aldo\""), std::string::npos) << outbox;
    EXPECT_EQ(outbox.find("chi@esempio.it"), std::string::npos);
    std::size_t volte = 0;
    // Stepping one past each hit keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = outbox.find("Il tuo nickname", at)) != std::string::npos; ++at)
        ++volte;
    // Two requests named Aldo's address, yet one mail is expected, because the second came too
    // soon after the first.
    EXPECT_EQ(volte, 1u) << outbox;
}

TEST(Pagine, DeleteAccountNeedsTheMatchingPairAndTheConfirmation) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    const Giocatore b = nuovoGiocatore(s, "Bice");
    auto alias = s.chiama("servizio_getplayer.aspx", {{"iduser", b.id}}).valore(2);
    // Bice challenges Aldo before he is deleted, so that something of his is left to look for in
    // her lists.
    ASSERT_TRUE(
        s.chiama(
             "servizio_makesfida.aspx",
             {{"iduser1", b.id}, {"iduser2", alias}, {"score1", "100"}, {"config", kConfigSfida}})
            .successo());
    const std::string pagina = "rovenza/elimina_account.aspx";
    auto invia = [&](const std::string& mail, const std::string& nick, bool conferma) {
        std::vector<std::pair<std::string, std::string>> c{{"mail", mail}, {"nick", nick}};
        // Left out rather than sent as 0, the way a browser treats an unticked box.
        if (conferma) c.emplace_back("conferma", "1");
        return s.post(pagina, form(c), "application/x-www-form-urlencoded").corpo;
    };
    EXPECT_NE(s.get(pagina).corpo.find("name=\"conferma\""), std::string::npos);
    EXPECT_NE(invia(a.mail, "", true).find("Scrivi sia"), std::string::npos);
    EXPECT_NE(invia(a.mail, a.nick, false).find("spunta la casella"), std::string::npos);
    EXPECT_NE(invia(a.mail, "Bice", true).find("Nessun account"), std::string::npos);
    const auto ostile = invia("\"><script>x</script>", "<img src=x>", true);
    EXPECT_EQ(ostile.find("<script>"), std::string::npos);
    EXPECT_EQ(ostile.find("<img"), std::string::npos);
    // After the refusals above Aldo must still be there, otherwise the deletion below would prove
    // nothing.
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", a.id}}).successo());

    // Both fields differ from the registered ones in case and outer spaces, and the pair must
    // still match.
    EXPECT_NE(invia(" aldo@ESEMPIO.it", "ALDO ", true).find("Account eliminato"),
              std::string::npos);
    EXPECT_FALSE(s.chiama("servizio_getlivello.aspx", {{"id", a.id}}).successo());
    // What hung on the account went with it: Bice's challenge to Aldo is no longer listed.
    auto bAttive = s.chiama("servizio_getsfideactive.aspx", {{"iduser", b.id}});
    ASSERT_TRUE(bAttive.successo());
    // The second child lists the challenges a player has sent; the ones received come in the
    // third.
    EXPECT_TRUE(bAttive.figlio(2)->child.empty());
    std::string outbox;
    s.admin({"outbox"}, &outbox);
    EXPECT_NE(outbox.find("eliminato"), std::string::npos);
}

}  // namespace
}  // namespace tizzo::prova

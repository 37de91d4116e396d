/*
 * Follows coupons from the operator's command to the player's list, over HTTP against a test
 * server. The give command prints the new ids, and the tests use them to recognise the coupons in
 * the list and to activate them. Time passes only when a test advances the server's clock, so the
 * moment a coupon expires is checked to the second. The last test fetches the pictures themselves
 * and tries to leave their folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// Collects the text before each line break. Whatever follows the last break is dropped, so "a\nb"
// gives just "a" and output without a final break loses its last line.
std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (std::size_t b; (b = testo.find('\n', a)) != std::string::npos; a = b + 1)
        out.push_back(testo.substr(a, b - a));
    return out;
}

TEST(Coupon, ListedUntilTheValidityIsOverActivatedOnceFirstTimeWins) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    const Giocatore b = nuovoGiocatore(s, "Bice");
    pushDi(s, a.token);
    std::string out;
    s.immagine("coupon/sconto.jpg");
    ASSERT_EQ(s.admin({"coupon", "give", "--player", a.id, "--title", "Sconto 20% sul Tizzo",
                       "--hours", "2", "--picture", "sconto.jpg"},
                      &out),
              0);
    const auto ids = righe(out);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].size(), 32u);
    const auto push = pushDi(s, a.token);
    ASSERT_EQ(push.size(), 1u);
    EXPECT_EQ(push[0].first, "4");
    EXPECT_NE(push[0].second.find("Sconto 20%"), std::string::npos);

    auto lista = [&](const Giocatore& g) {
        return s.chiama("servizio_getCouponList.aspx", {{"iduser", g.id}});
    };
    auto r = lista(a);
    ASSERT_TRUE(r.successo());
    // The list carries the server's own time in its second field. The later activation times are
    // compared with this value, not with the clock of the machine running the test.
    const long long t0 = std::stoll(r.valore(2));
    ASSERT_EQ(r.figlio(3)->child.size(), 1u);
    // This refers into r, so r must stay alive and unchanged while c is in use. Later answers go
    // into variables of their own.
    const auto& c = r.figlio(3)->child[0];
    EXPECT_EQ(c.child.size(), 10u);
    EXPECT_EQ(c.valore(1), ids[0]);
    EXPECT_FALSE(c.figlio(4)->value);  // never activated: an empty element
    EXPECT_EQ(c.valore(5), "0");
    EXPECT_EQ(c.valore(6), "Sconto 20% sul Tizzo");
    EXPECT_EQ(c.valore(8), "promo/coupon/sconto.jpg");
    EXPECT_EQ(c.valore(10), "2");
    EXPECT_TRUE(lista(b).figlio(3)->child.empty());  // another player's coupon is not his

    // Never activated, it waits for the restaurant however long.
    ASSERT_EQ(s.admin({"clock", "advance", "864000"}), 0);
    // Ten days have passed, far more than the two hours of validity, which therefore cannot have
    // begun when the coupon was given.
    ASSERT_EQ(lista(a).figlio(3)->child.size(), 1u);
    ASSERT_TRUE(s.chiama("servizio_activeCoupon.aspx", {{"idcoupon", ids[0]}}).successo());
    // Taken as a copy because the answer it sits in is a temporary that ends with this statement.
    const auto attivo = lista(a).figlio(3)->child.at(0);
    EXPECT_EQ(attivo.valore(4), std::to_string(t0 + 864000));
    EXPECT_EQ(attivo.valore(5), "1");
    ASSERT_EQ(s.admin({"clock", "advance", "600"}), 0);
    // A repeated activation is answered with success but must not move the start. Otherwise a
    // player could renew the two hours again and again.
    ASSERT_TRUE(s.chiama("servizio_activeCoupon.aspx", {{"idcoupon", ids[0]}}).successo());
    EXPECT_EQ(lista(a).figlio(3)->child.at(0).valore(4), std::to_string(t0 + 864000));

    // Listed until activation + 2 h, never at or after it.
    ASSERT_EQ(s.admin({"clock", "advance", std::to_string(2 * 3600 - 600 - 1)}), 0);
    auto ultimo = lista(a);
    ASSERT_EQ(ultimo.figlio(3)->child.size(), 1u);
    EXPECT_EQ(std::stoll(ultimo.valore(2)) - std::stoll(ultimo.figlio(3)->child[0].valore(4)),
              2 * 3600 - 1);
    ASSERT_EQ(s.admin({"clock", "advance", "1"}), 0);
    EXPECT_TRUE(lista(a).figlio(3)->child.empty());
    EXPECT_FALSE(s.chiama("servizio_activeCoupon.aspx", {{"idcoupon", ids[0]}}).successo())
        << "used up";

    // A well-formed id that belongs to no coupon, a malformed one and an empty one all end in the
    // same plain failure.
    for (const char* id : {"00000000000000000000000000000000", "x", ""})
        EXPECT_FALSE(s.chiama("servizio_activeCoupon.aspx", {{"idcoupon", id}}).successo()) << id;
}

TEST(Coupon, GivenToEveryPlayerButTheHouseAndTheVerbRefusesBadInput) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    const Giocatore b = nuovoGiocatore(s, "Bice");
    // Runs before the gift, so that the two ids and the single coupon per player below show that
    // nothing beyond Aldo and Bice was served.
    ASSERT_EQ(s.admin({"demo", "3"}), 0);
    std::string out;
    s.immagine("coupon/dolce.png");
    s.immagine("coupon/a.jpg");
    ASSERT_EQ(s.admin({"coupon", "give", "--all", "--title", "Dolce omaggio", "--hours", "24",
                       "--picture", "dolce.png"},
                      &out),
              0);
    EXPECT_EQ(righe(out).size(), 2u);
    for (const auto& g : {a, b})
        EXPECT_EQ(
            s.chiama("servizio_getCouponList.aspx", {{"iduser", g.id}}).figlio(3)->child.size(),
            1u);
    // Each row breaks one rule: both targets at once, no target, an unknown player, hours too low
    // and too high, an empty title, a path that climbs out and a wrong file type. The picture
    // a.jpg is set up above, so the rows that name it are not refused for want of a file.
    const std::vector<std::vector<std::string>> cattivi{
        {"--player", a.id, "--all", "--title", "x", "--hours", "1", "--picture", "a.jpg"},
        {"--title", "x", "--hours", "1", "--picture", "a.jpg"},
        {"--player", "999999", "--title", "x", "--hours", "1", "--picture", "a.jpg"},
        {"--player", a.id, "--title", "x", "--hours", "0", "--picture", "a.jpg"},
        {"--player", a.id, "--title", "x", "--hours", "9000", "--picture", "a.jpg"},
        {"--player", a.id, "--title", "", "--hours", "1", "--picture", "a.jpg"},
        {"--player", a.id, "--title", "x", "--hours", "1", "--picture", "../../etc/passwd"},
        {"--player", a.id, "--title", "x", "--hours", "1", "--picture", "a.exe"},
    };
    // Compared after all the refusals: an exit code other than zero is not enough, the command
    // must also have written nothing.
    const std::string prima = dumpDb(s.db());
    for (const auto& args : cattivi) {
        std::vector<std::string> v{"coupon", "give"};
        v.insert(v.end(), args.begin(), args.end());
        EXPECT_NE(s.admin(v), 0) << args[1];
    }
    EXPECT_EQ(dumpDb(s.db()), prima);
    std::string aiuto;
    EXPECT_EQ(s.admin({"coupon", "give", "--help"}, &aiuto), 0);
    EXPECT_NE(aiuto.find("--picture"), std::string::npos);
}

TEST(Coupon, ListedInTheOrderTheyWereGivenAlsoWithinOneSecond) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    std::vector<std::string> dati;
    s.immagine("coupon/a.png");
    for (const char* t : {"Primo", "Secondo", "Terzo", "Quarto", "Quinto"}) {
        std::string out;
        ASSERT_EQ(s.admin({"coupon", "give", "--player", a.id, "--title", t, "--hours", "1",
                           "--picture", "a.png"},
                          &out),
                  0);
        // The ids are gathered in the order of giving and compared as a whole list, so a missing,
        // additional or swapped coupon fails the test.
        dati.push_back(righe(out).at(0));
    }
    const auto r = s.chiama("servizio_getCouponList.aspx", {{"iduser", a.id}});
    std::vector<std::string> elencati;
    for (const auto& c : r.figlio(3)->child) elencati.push_back(c.valore(1));
    EXPECT_EQ(elencati, dati);
}

TEST(Coupon, PicturesComeFromTheMediaFolderOnly) {
    ServizioDiProva s;
    std::filesystem::create_directories(s.media() / "coupon");
    // The text stands in a literal of its own because a hex escape swallows every hex digit after
    // it, and the c of "coupon" is one.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "coupon picture";
    std::ofstream(s.media() / "coupon" / "sconto.jpg", std::ios::binary) << jpeg;
    // This file really exists one folder above the coupons, so a 404 for the climbing paths below
    // means they were refused, not that there was nothing to find.
    std::ofstream(s.media() / "segreto.jpg", std::ios::binary) << "outside";
    auto r = s.get("rovenza/promo/coupon/sconto.jpg");
    EXPECT_EQ(r.stato, 200);
    EXPECT_EQ(r.corpo, jpeg);
    EXPECT_EQ(r.intestazioni["content-type"], "image/jpeg");
    for (const char* t :
         {"rovenza/promo/coupon/..%2Fsegreto.jpg", "rovenza/promo/coupon/../segreto.jpg",
          "rovenza/promo/coupon/nope.jpg", "rovenza/promo/coupon/"})
        EXPECT_EQ(s.get(t).stato, 404) << t;
}

}  // namespace
}  // namespace tizzo::prova

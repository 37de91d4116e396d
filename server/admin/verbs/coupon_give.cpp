/*
 * Gives one coupon to each chosen player, either a single account or all accounts not marked as
 * house. The options are checked before the database is written, then all the coupons are made in
 * one write transaction and the servers are signalled after it. Bad options return 2 and an
 * unknown account 1.
 */
#include <iostream>

#include "admin/verbo.h"
#include "core/orologio.h"
#include "domain/account.h"
#include "domain/classifiche.h"
#include "domain/coupon/coupon_rules.h"
#include "domain/coupon/coupons.h"
#include "http/parametri.h"

namespace tizzo::server {
namespace {

// Counted in bytes and not in letters: an accented letter such as "è" takes two in UTF-8.
constexpr std::size_t kMaxTitleBytes = 120;

int couponGive(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    const auto title = o.valore("title");
    const auto picture = o.valore("picture");
    const auto hours = o.numero("hours", 1, kMaxCouponHours, errore);
    if (!hours) {
        c.err << errore << "\n";
        return 2;
    }
    if (!title || title->empty() || title->size() > kMaxTitleBytes || !testoValido(*title) ||
        title->find('\n') != std::string::npos) {
        c.err << "--title must be one line of text, at most " << kMaxTitleBytes << " bytes\n";
        return 2;
    }
    if (!picture || !isCouponPictureName(*picture)) {
        c.err << "--picture must be a file name (.jpg, .jpeg or .png) of the media folder's "
                 "coupon/ folder\n";
        return 2;
    }
    if (!immagineEsiste(c.media / "coupon", *picture, c.err)) return 2;
    const auto player = o.valore("player");
    // The two sides are equal when both options are given or when neither is, so this one test
    // refuses both cases and lets exactly one through.
    if (player.has_value() == o.flag("all")) {
        c.err << "give either --player ID or --all\n";
        return 2;
    }
    std::optional<std::int64_t> id;
    if (player) {
        id = idAccount(*player);
        if (!id) {
            c.err << "--player must be an account id\n";
            return 2;
        }
    }
    std::vector<std::string> ids;
    bool unknown = false;
    c.db.scrivi([&](Transazione& tx) {
        // Reads the time through the service's clock, told whether the test clock is on, and not
        // straight from the system. It is read once, so all the coupons of one run carry the same
        // time.
        const std::int64_t now = Orologio(leggiMeta(tx, "test_clock") == 1).adesso(tx);
        std::vector<std::int64_t> players;
        if (id) {
            if (!leggiAccount(tx, *id)) {
                // Leaves the transaction before any coupon is given; the flag carries the result
                // out, since the lambda returns nothing.
                unknown = true;
                return;
            }
            players.push_back(*id);
        } else {
            // House players never come to a restaurant.
            for (const auto& r : tx.esegui("SELECT id FROM accounts WHERE house = 0 ORDER BY id"))
                players.push_back(r.intero(0));
        }
        for (std::int64_t p : players)
            ids.push_back(giveCoupon(tx, p, *title, *hours, *picture, now));
    });
    if (unknown) {
        c.err << "no such account\n";
        return 1;
    }
    // The running service's device queues in memory read the database until they have it.
    segnalaCambioAiServer(c);
    // The ids go to standard output and the count to standard error, so a script can read the ids
    // alone.
    for (const auto& i : ids) c.out << i << "\n";
    c.err << ids.size() << " coupon(s) given\n";
    return 0;
}

const VerboAdmin::Registra reg(
    {"coupon give",
     "usage: tizzo-server admin --db DATABASE coupon give (--player ID | "
     "--all) --title TEXT --hours H --picture FILE\n"
     "Gives a coupon to one player, or to every player but the house "
     "players, and pushes the news to their devices. The coupon is "
     "valid for H hours (1-8784) from its activation in a restaurant. "
     "FILE is a picture in the media folder's coupon/ folder. Prints "
     "one coupon id per line.\n",
     {"all"},
     couponGive});

}  // namespace
}  // namespace tizzo::server

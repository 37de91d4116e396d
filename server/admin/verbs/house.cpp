/*
 * Lists, adds and tunes house players through three verbs that share this file. Each one checks
 * its options, then does its work in a single transaction through the house player functions,
 * reading for the list and writing for the other two. Bad options return 2, and tuning an id that
 * is not a house player returns 1.
 */
#include <ctime>
#include <ostream>
#include <sstream>

#include "admin/verbo.h"
#include "core/testo.h"
#include "domain/house_players.h"

namespace tizzo::server {
namespace {

// "3,6,9": levels 1 to 10, at most 100 of them.
std::optional<std::vector<int>> levelList(const std::string& text) {
    // Splits at the commas and refuses the whole list when one part is bad, so no level is dropped
    // silently. A comma at the end adds no part: "3,6," gives 3 and 6.
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const auto l = intero(part, 1, 10);
        // The size is tested before adding, so 100 levels pass and the 101st refuses the list.
        if (!l || out.size() >= 100) return std::nullopt;
        out.push_back(static_cast<int>(*l));
    }
    // An empty text yields no parts at all and would otherwise give an empty list of levels.
    if (out.empty()) return std::nullopt;
    return out;
}

int list(const OpzioniVerbo&, ContestoAdmin& c) {
    // Tab-separated with a heading line, so the fields here must keep the order of the names in
    // it.
    c.db.leggi([&](Transazione& tx) {
        c.out << "id\tnick\tlevel\tplayed\twon\tlost\tpoints\tpending\n";
        for (const auto& h : listHousePlayers(tx))
            c.out << h.id << '\t' << h.nick << '\t' << h.level << '\t' << h.played << '\t' << h.won
                  << '\t' << h.lost << '\t' << h.points << '\t' << h.pending << '\n';
    });
    return 0;
}

int add(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto n = o.numero("count", 1, 1000, errore);
    const auto levels = levelList(o.valore("levels").value_or("5"));
    if (!n || !levels) {
        // When both options are wrong, the message about the count is the one shown.
        c.err << (n ? "--levels must be levels 1 to 10 separated by commas" : errore) << "\n";
        return 2;
    }
    std::vector<std::int64_t> ids;
    c.db.scrivi([&](Transazione& tx) {
        // The creation time comes from the system clock, without the test clock's offset.
        ids = addHousePlayers(tx, *n, *levels, static_cast<std::int64_t>(std::time(nullptr)));
    });
    for (const auto id : ids) c.out << id << '\n';
    return 0;
}

int tune(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto player = o.numero("player", 1, 999'999'999'999'999'999LL, errore);
    // Read only after a good player id, so errore still describes the first option that failed.
    auto level = player ? o.numero("level", 1, 10, errore) : std::nullopt;
    if (!player || !level) {
        c.err << errore << "\n";
        return 2;
    }
    bool ok = false;
    // The result is carried out of the transaction in ok, because the error is printed only after
    // it ends.
    c.db.scrivi(
        [&](Transazione& tx) { ok = tuneHousePlayer(tx, *player, static_cast<int>(*level)); });
    if (!ok) {
        c.err << "no house player with that id\n";
        return 1;
    }
    c.out << "level " << *level << '\n';
    return 0;
}

const VerboAdmin::Registra listed(
    {"house list",
     "usage: tizzo-server admin --db DATABASE house list\n"
     "Lists the house players: id, nickname, level, their challenge board row (played, won,\n"
     "lost, points) and the games still to play or to close.\n",
     {},
     list});
const VerboAdmin::Registra added(
    {"house add",
     "usage: tizzo-server admin --db DATABASE house add --count N [--levels L1,L2,...]\n"
     "Adds N house players who answer challenges by playing them; their levels (1 weakest,\n"
     "10 strongest) are taken from the list in turn (5 when not given). Prints their ids.\n",
     {},
     add});
const VerboAdmin::Registra tuned(
    {"house tune",
     "usage: tizzo-server admin --db DATABASE house tune --player ID --level L\n"
     "Sets a house player's level (1 to 10); games already played keep theirs.\n",
     {},
     tune});

}  // namespace
}  // namespace tizzo::server

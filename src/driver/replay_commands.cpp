#include <fstream>

#include "driver/driver.h"
#include "shell/app.h"

namespace tizzo {

// `replay-save FILE` writes the input log of the game that ended last (what the game sends
// the service), and `replay-orders` prints its served orders as tizzo-replay does;
// `replay-seed N` stands for the service's seed of the next classic game.
void registerReplayCommands(Driver& d) {
    d.addCommand("replay-save", [&d](const Driver::Args& a, const std::string&) {
        if (a.size() != 1) throw DriverError("usage: replay-save FILE");
        const auto& bytes = d.app().replay.lastLog;
        if (bytes.empty()) throw DriverError("no game has ended with a log");
        std::ofstream f(a[0], std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) throw DriverError("cannot write " + a[0]);
        d.out() << "replay bytes=" << bytes.size() << '\n';
    });
    d.addCommand("replay-orders", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: replay-orders");
        d.out() << "score=" << d.app().stato.punteggio << '\n';
        for (const auto& o : d.app().replay.lastOrders) d.out() << "order=" << o << '\n';
    });
    d.addCommand("replay-seed", [&d](const Driver::Args& a, const std::string&) {
        if (a.size() != 1 || a[0].empty() || a[0].size() > 20 ||
            a[0].find_first_not_of("0123456789") != std::string::npos)
            throw DriverError("usage: replay-seed DECIMAL");
        try {
            d.app().replay.issuedSeed = std::stoull(a[0]);
        } catch (const std::exception&) {
            throw DriverError("the seed is past 64 bits");
        }
    });
}

}  // namespace tizzo

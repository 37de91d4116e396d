/*
 * Adds commands that report the app's HTTP requests and opened URLs, and one that moves the
 * virtual clock on until no request is in flight.
 */
#include "driver/driver.h"

namespace tizzo {

namespace {

// Settling never runs past this many deliveries: a script whose answers keep asking for more
// is a fault to report, not a reason to hang.
constexpr int kMaxSettleSteps = 100000;

}  // namespace

void registerNetworkCommands(Driver& d) {
    d.addCommand("requests", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: requests");
        for (const auto& r : d.headless().http.takeNew()) {
            const bool post = r.method == HttpRequest::Method::Post;
            d.out() << "t=" << formatNumber(r.time) << (post ? " POST " : " GET ") << r.url;
            if (post) d.out() << " body=" << r.body;
            d.out() << '\n';
        }
    });
    d.addCommand("settle", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: settle");
        auto& hp = d.headless();
        for (int steps = 0; hp.http.inFlight() > 0; ++steps) {
            if (steps >= kMaxSettleSteps) throw DriverError("settle: requests keep coming");
            // The clock is never asked to go back: with an answer due at 300 and the time at 500,
            // it advances to 500.
            hp.loop.advanceTo(std::max(hp.http.nextDue(), hp.loop.now()));
        }
        d.out() << "time=" << formatNumber(hp.loop.now()) << '\n';
    });
    // The count of URLs already printed lives on the heap, so it lasts between calls and copies of
    // the handler share it. With 2 reported and 3 opened, only index 2 is printed and the count
    // becomes 3.
    auto reported = std::make_shared<std::size_t>(0);
    d.addCommand("urls", [&d, reported](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: urls");
        const auto& opened = d.headless().device.opened;
        for (std::size_t i = *reported; i < opened.size(); ++i)
            d.out() << "url " << opened[i] << '\n';
        *reported = opened.size();
    });
}

}  // namespace tizzo

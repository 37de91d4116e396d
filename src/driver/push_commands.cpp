#include "driver/driver.h"

namespace tizzo {

void registerPushCommands(Driver& d) {
    // push EXTRA TEXT: a notification arrives now; the alert text is the rest of the line.
    d.addCommand("push", [&d](const Driver::Args& a, const std::string& rest) {
        if (a.empty()) throw DriverError("usage: push EXTRA TEXT");
        std::string alert = rest.substr(a[0].size());
        if (auto b = alert.find_first_not_of(" \t"); b != std::string::npos)
            alert.erase(0, b);
        else
            alert.clear();
        auto& hp = d.headless();
        hp.loop.runEvent([&] { hp.push.deliver(a[0], alert); });
    });
    // text NAME: the text of a text object.
    d.addCommand("text", [&d](const Driver::Args& a, const std::string&) {
        if (a.size() != 1) throw DriverError("usage: text NAME");
        auto o = d.object(a[0], false);
        if (o->kind() != ObjectKind::Text) throw DriverError(a[0] + " is not a text");
        d.out() << a[0] << " text=\"" << static_cast<const Text&>(*o).text() << "\"\n";
    });
}

}  // namespace tizzo

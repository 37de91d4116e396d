/*
 * Registers the command that prints what takeNew returns, one line per sound.
 */
#include "driver/driver.h"

namespace tizzo {

void registerSoundCommands(Driver& d) {
    d.addCommand("sounds", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: sounds");
        for (const auto& p : d.headless().audio.takeNew()) {
            std::string slot = d.app().sounds.slotOfPath(p.path);
            // A path that belongs to no slot is printed itself, so the slot field still identifies
            // the sound.
            d.out() << "t=" << formatNumber(p.time) << " slot=" << (slot.empty() ? p.path : slot)
                    << " channel=" << p.channel << " loops=" << p.loops << '\n';
        }
    });
}

}  // namespace tizzo

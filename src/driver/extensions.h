#pragma once

namespace tizzo {

class Driver;

// Commands that come with later subsystems (sounds, screenshots, the player bot), each
// registered from its own file.
void registerExtensionCommands(Driver& d);

}  // namespace tizzo

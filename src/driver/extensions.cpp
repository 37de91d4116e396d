/*
 * Gathers the command groups defined in other source files into one call, made by the Driver
 * constructor.
 */
#include "driver/extensions.h"

#include "driver/driver.h"

namespace tizzo {

// Each lives in its own file.
void registerSoundCommands(Driver& d);
void registerScreenCommands(Driver& d);
void registerAutoplayCommands(Driver& d);
void registerGameCommands(Driver& d);
void registerReplayCommands(Driver& d);
void registerPushCommands(Driver& d);
void registerFieldCommands(Driver& d);
void registerFacebookCommands(Driver& d);
void registerNetworkCommands(Driver& d);

// Called after registerCoreCommands. addCommand assigns by name, so a later group silently
// replaces a command of the same name.
void registerExtensionCommands(Driver& d) {
    registerSoundCommands(d);
    registerScreenCommands(d);
    registerAutoplayCommands(d);
    registerGameCommands(d);
    registerReplayCommands(d);
    registerPushCommands(d);
    registerFieldCommands(d);
    registerFacebookCommands(d);
    registerNetworkCommands(d);
}

}  // namespace tizzo

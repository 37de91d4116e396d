#include "driver/driver.h"

namespace tizzo {

void registerSoundCommands(Driver&) {}

}  // namespace tizzo

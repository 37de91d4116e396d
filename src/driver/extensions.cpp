#include "driver/extensions.h"

#include "driver/driver.h"

namespace tizzo {

void registerExtensionCommands(Driver&) {}

}  // namespace tizzo

#include "driver/driver.h"

namespace tizzo {

void registerAutoplayCommands(Driver&) {}

}  // namespace tizzo

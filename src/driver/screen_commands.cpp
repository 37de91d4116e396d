#include "driver/driver.h"

namespace tizzo {

void registerScreenCommands(Driver&) {}

}  // namespace tizzo

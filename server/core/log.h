#pragma once

#include <string_view>

namespace tizzo::server {

// One line on standard error, whole even when threads write at once. Lines never carry a
// query string, an id, an e-mail or a key.
void logRiga(std::string_view riga);

}  // namespace tizzo::server

#pragma once

#include <cstdint>
#include <string>

#include "domain/accounts.h"
#include "http/parametri.h"

namespace tizzo::server {

// Reads the account fields of a registration or update request. `concorso` is set for the
// update always, and for the long form when either contest consent is ticked.
DatiAccount leggiDatiAccount(const Parametri& p, bool update);

// The device a sign-in or registration names: its push token (empty: none) and type.
struct Dispositivo {
    std::string token;
    std::int64_t tipo = 0;
};
Dispositivo leggiDispositivo(const Parametri& p);

}  // namespace tizzo::server

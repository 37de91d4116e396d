#pragma once

#include "domain/account.h"
#include "http/risposta_xml.h"

namespace tizzo::server {

// The login answer's children 1 to 7 for a known account.
void scriviLogin(ElementoXml& r, const Account& a);

}  // namespace tizzo::server

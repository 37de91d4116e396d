#include "http/indirizzo_cliente.h"

#include <cstdio>

namespace tizzo::server {

std::string chiaveCliente(const boost::asio::ip::address& a) {
    if (a.is_v4()) return a.to_v4().to_string();
    const auto v6 = a.to_v6();
    if (v6.is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    const auto b = v6.to_bytes();
    char testo[48];
    std::snprintf(testo, sizeof testo, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", b[0], b[1], b[2],
                  b[3], b[4], b[5], b[6], b[7]);
    return testo;
}

}  // namespace tizzo::server

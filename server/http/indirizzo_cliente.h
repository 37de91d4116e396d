#pragma once

#include <array>
#include <boost/asio/ip/address.hpp>
#include <string>
#include <string_view>
#include <utility>  // before Boost.Asio, whose headers lack it
#include <vector>

namespace tizzo::server {

// What the limits count a client by: an IPv4 address (a v4-mapped IPv6 one too) as it is,
// an IPv6 address by its /64 prefix, the block one host is usually given.
std::string chiaveCliente(const boost::asio::ip::address& a);

// The balancers whose X-Forwarded-For is believed (`--trusted-proxy`): addresses or blocks.
// Anyone can send the header, so it says who the client is only when the peer is one of
// them, and then only as far as the hops each trusted one appended.
class ProxyFidati {
public:
    // "10.0.0.5", "10.0.0.0/24", "::1", "fd00::/8"; false (nothing added) for anything else.
    bool aggiungi(std::string_view voce);
    bool vuoto() const { return blocchi_.empty(); }
    bool contiene(const boost::asio::ip::address& a) const;
    // The client behind `pari`: `pari` itself unless it is trusted; else the X-Forwarded-For
    // hops (`inoltrato`, every header line joined by commas in order) read from the right,
    // each trusted hop passing to the one before it, up to the first hop that is not trusted.
    // A malformed hop ends the walk at the trusted hop after it, since nothing a trusted one
    // wrote lies to its left.
    boost::asio::ip::address cliente(const boost::asio::ip::address& pari,
                                     std::string_view inoltrato) const;

private:
    struct Blocco {
        std::array<unsigned char, 16> byte{};  // IPv4 as v4-mapped IPv6
        int bit = 0;                           // prefix length over the 128 bits
    };
    std::vector<Blocco> blocchi_;
};

}  // namespace tizzo::server

#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>
#include <utility>  // before Boost.Asio, whose headers lack it

namespace tizzo::server {

// What the limits count a client by: an IPv4 address (a v4-mapped IPv6 one too) as it is,
// an IPv6 address by its /64 prefix, the block one host is usually given.
std::string chiaveCliente(const boost::asio::ip::address& a);

}  // namespace tizzo::server

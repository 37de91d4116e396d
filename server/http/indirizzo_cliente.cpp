/*
 * Works out which address a request really comes from and turns it into the key that limits count
 * by. Trusted blocks are stored as masked 16-byte prefixes, and the client is found by walking the
 * forwarded hops from right to left for as long as the current address lies in one of those
 * blocks. Both address families go through the same byte comparison.
 */
#include "http/indirizzo_cliente.h"

#include <charconv>
#include <cstdio>

namespace tizzo::server {

namespace ip = boost::asio::ip;

namespace {

// Every address as 16 bytes, IPv4 v4-mapped, so one block list covers both families.
std::array<unsigned char, 16> byteDi(const ip::address& a) {
    if (a.is_v4()) return ip::make_address_v6(ip::v4_mapped, a.to_v4()).to_bytes();
    return a.to_v6().to_bytes();
}

std::string_view senzaSpazi(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool leggiIndirizzo(std::string_view testo, ip::address& out) {
    boost::system::error_code ec;
    out = ip::make_address(std::string(testo), ec);
    return !ec;
}

}  // namespace

std::string chiaveCliente(const ip::address& a) {
    if (a.is_v4()) return a.to_v4().to_string();
    const auto v6 = a.to_v6();
    if (v6.is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    const auto b = v6.to_bytes();
    char testo[48];
    // Each group is padded to four hex digits, so every address of one /64 gives the same key. The
    // text is 24 characters long, well within the buffer.
    std::snprintf(testo, sizeof testo, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", b[0], b[1], b[2],
                  b[3], b[4], b[5], b[6], b[7]);
    return testo;
}

bool ProxyFidati::aggiungi(std::string_view voce) {
    const auto barra = voce.find('/');
    ip::address a;
    if (!leggiIndirizzo(voce.substr(0, barra), a)) return false;
    // A v4-mapped address written as IPv6 also takes a prefix of 0 to 32, like plain IPv4; a
    // length of 24 is stored as 96 + 24 = 120.
    const bool v4 = a.is_v4() || a.to_v6().is_v4_mapped();
    int bit = v4 ? 32 : 128;
    if (barra != std::string_view::npos) {
        const auto resto = voce.substr(barra + 1);
        int n = -1;
        const auto [fine, ec] = std::from_chars(resto.data(), resto.data() + resto.size(), n);
        if (ec != std::errc{} || fine != resto.data() + resto.size() || resto.empty() || n < 0 ||
            n > bit)
            return false;
        bit = n;
    }
    Blocco b{byteDi(a), v4 ? 96 + bit : bit};
    // The bits past the prefix are not part of the block.
    for (int i = b.bit; i < 128; ++i)
        b.byte[i / 8] &= static_cast<unsigned char>(~(0x80 >> (i % 8)));
    // The host bits had to be cleared before storing, since contiene masks only the address it
    // tests, not the stored byte.
    blocchi_.push_back(b);
    return true;
}

bool ProxyFidati::contiene(const ip::address& a) const {
    const auto x = byteDi(a);
    for (const auto& b : blocchi_) {
        int i = 0;
        for (; i + 8 <= b.bit && x[i / 8] == b.byte[i / 8]; i += 8) {
        }
        if (i + 8 <= b.bit) continue;  // a whole byte of the prefix differs
        const int resto = b.bit - i;
        // The low byte of the shift is the mask: for 122 bits, 15 whole bytes match, 2 bits
        // remain, and 0xff00 >> 2 leaves 0xc0. Testing resto for zero first matters, since at 128
        // bits the index would be 16, past the array.
        const auto maschera = static_cast<unsigned char>(0xff00 >> resto);
        if (resto == 0 || (x[i / 8] & maschera) == b.byte[i / 8]) return true;
    }
    return false;
}

ip::address ProxyFidati::cliente(const ip::address& pari, std::string_view inoltrato) const {
    ip::address attuale = pari;
    while (contiene(attuale) && !inoltrato.empty()) {
        const auto virgola = inoltrato.rfind(',');
        const auto hop = senzaSpazi(
            virgola == std::string_view::npos ? inoltrato : inoltrato.substr(virgola + 1));
        // Each pass drops one hop, so the walk ends; if every hop is trusted, the leftmost is
        // returned.
        inoltrato =
            virgola == std::string_view::npos ? std::string_view{} : inoltrato.substr(0, virgola);
        ip::address prima;
        if (!leggiIndirizzo(hop, prima)) break;
        attuale = prima;
    }
    return attuale;
}

}  // namespace tizzo::server

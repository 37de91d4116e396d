/*
 * Hashes a score's decimal text joined to a suffix and writes the digest as hexadecimal; if the
 * digest call fails, both functions return an empty string.
 */
#include "rules/firma_punteggio.h"

#include <openssl/evp.h>

namespace tizzo {

std::string md5Maiuscolo(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half comes first and zeros are kept, so each byte takes two digits: 0x0A gives
        // "0A".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

std::string firmaPunteggio(long long punteggio, std::string_view suffisso) {
    std::string text = std::to_string(punteggio);
    text += suffisso;
    return md5Maiuscolo(text);
}

}  // namespace tizzo

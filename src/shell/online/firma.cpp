/*
 * Joins score text and suffix, in that order, and returns their MD5 digest as upper-case hex, or
 * an empty string if hashing fails.
 */
#include <openssl/evp.h>

#include "shell/online/connettivita.h"

namespace tizzo {

std::string firmaPunteggio(const std::string& scoreText, const std::string& suffix) {
    const std::string input = scoreText + suffix;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &len, EVP_md5(), nullptr) != 1) return {};
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: byte 0x3F becomes "3F".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace tizzo

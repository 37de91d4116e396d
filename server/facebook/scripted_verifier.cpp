/*
 * Looks a Facebook id up in the table file, line by line, until one of its lines carries the same
 * token.
 */
#include "facebook/scripted_verifier.h"

#include <openssl/crypto.h>

#include <fstream>
#include <sstream>

namespace tizzo::server {

bool ScriptedFacebookVerifier::verify(const std::string& facebookId,
                                      const std::string& token) const {
    if (facebookId.empty() || token.empty()) return false;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, known;
        if (!(fields >> id >> known) || id != facebookId) continue;
        // CRYPTO_memcmp reads the same length from both buffers, so the sizes must be equal first.
        if (known.size() == token.size() &&
            CRYPTO_memcmp(known.data(), token.data(), token.size()) == 0)
            return true;
    }
    return false;
}

}  // namespace tizzo::server

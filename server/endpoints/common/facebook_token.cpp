/*
 * Asks the configured verifier whether a token belongs to a Facebook id and counts refusals across
 * all endpoints.
 */
#include "endpoints/common/facebook_token.h"

#include <atomic>

#include "core/log.h"
#include "facebook/facebook_verifier.h"

namespace tizzo::server {

bool facebookTokenAccepted(const Configurazione& config, const char* endpoint,
                           const std::string& facebookId, const std::string& token) {
    // The service said once at start that it has no verifier.
    if (!config.facebook) return false;
    if (!token.empty() && config.facebook->verify(facebookId, token)) return true;
    static std::atomic<long> refused{0};
    const long k = ++refused;
    // The first ten refusals are logged, then only powers of two (16, 32, 64), so a flood cannot
    // fill the log.
    if (k <= 10 || (k & (k - 1)) == 0)
        logRiga(std::string("facebook token refused in ") + endpoint +
                (token.empty() ? ": none sent" : "") + " (" + std::to_string(k) + " so far)");
    return false;
}

}  // namespace tizzo::server

/*
 * Chooses how Facebook tokens are checked, once for the given settings, and hands the choice back
 * as a shared read-only object.
 */
#include "facebook/facebook_verifier.h"

#include "core/log.h"
#include "facebook/graph_verifier.h"
#include "facebook/scripted_verifier.h"

namespace tizzo::server {

std::shared_ptr<const FacebookVerifier> facebookVerifierFrom(const FacebookSettings& s) {
    // A named table wins even when the app id and secret are set too.
    if (!s.tokensFile.empty()) {
        logRiga("facebook tokens checked against the scripted table facebook_tokens_file");
        return std::make_shared<ScriptedFacebookVerifier>(s.tokensFile);
    }
    // An id without its secret, or the reverse, counts as unset and ends in the null result.
    if (!s.appId.empty() && !s.appSecret.empty()) {
        logRiga("facebook tokens checked with Facebook's debug_token for app " + s.appId);
        return std::make_shared<GraphFacebookVerifier>(s.appId, s.appSecret);
    }
    return nullptr;
}

}  // namespace tizzo::server

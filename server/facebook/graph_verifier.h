#pragma once

#include <string>

#include "facebook/facebook_verifier.h"

namespace tizzo::server {

// Facebook's own token check: Graph API `debug_token` with the app's access token
// ("APP_ID|APP_SECRET"). The token is good when Facebook says it is valid, was issued to our
// app id and belongs to the Facebook id the request names. Any failure to ask (network,
// timeout of 5 s, an answer that does not read) refuses. Neither the token nor the secret is
// ever logged.
class GraphFacebookVerifier : public FacebookVerifier {
public:
    GraphFacebookVerifier(std::string appId, std::string appSecret,
                          std::string graphBase = "https://graph.facebook.com");
    bool verify(const std::string& facebookId, const std::string& token) const override;

    // Reads Facebook's answer (a JSON document) for the three conditions above.
    static bool answerAccepts(const std::string& body, const std::string& appId,
                              const std::string& facebookId);

private:
    std::string appId_, appSecret_, graphBase_;
};

}  // namespace tizzo::server

#pragma once

#include <memory>
#include <string>

namespace tizzo::server {

// Checks that a Facebook access token was issued to our app for this Facebook user. A
// Facebook id is public (friend lists show it), so sign-in and linking by Facebook need the
// token the app holds as well. Implementations are thread-safe: the database workers call
// them at once.
class FacebookVerifier {
public:
    virtual ~FacebookVerifier() = default;
    virtual bool verify(const std::string& facebookId, const std::string& token) const = 0;
};

// What the service's settings say about Facebook.
struct FacebookSettings {
    std::string tokensFile;  // facebook_tokens_file: a scripted table (tests, local play)
    std::string appId;       // facebook_app_id
    std::string appSecret;   // facebook_app_secret: never logged
};

// The verifier the settings name: the scripted table when a file is named, else Facebook's
// own token check when the app id and secret are set, else none (Facebook sign-in and
// linking are then refused). Logs which one, never the secret.
std::shared_ptr<const FacebookVerifier> facebookVerifierFrom(const FacebookSettings& s);

}  // namespace tizzo::server

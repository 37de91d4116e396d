#pragma once

#include <cstddef>
#include <string>

#include "core/configurazione.h"

namespace tizzo::server {

// An access token is a few hundred characters; this leaves room for longer ones.
inline constexpr std::size_t kMaxFacebookToken = 2048;

// Whether the request's Facebook access token belongs to this Facebook id, for `endpoint`
// (the log's name). Without a configured verifier, or without a token, never; refusals
// are counted in the log.
bool facebookTokenAccepted(const Configurazione& config, const char* endpoint,
                           const std::string& facebookId, const std::string& token);

}  // namespace tizzo::server

#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/servizi.h"
#include "http/endpoint.h"

namespace tizzo::server {

// The `attesa` of an endpoint whose score a replay may verify: while a log of the player
// named by `parameter` (or, `handle`, of the challenge closed by that answer handle) is
// queued or running, the call waits for it, at most `replay_wait_ms`. The game uploads the
// log right before the call, so its replay is usually running when the call comes.
std::function<std::chrono::milliseconds(const Richiesta&, const Memoria&, std::function<void()>)>
waitForReplayOf(std::string parameter, bool handle = false);

// Whether a score with (`verified`) or without a matching verified replay is accepted under
// the service's policy; a refusal is counted.
bool replayPolicyAccepts(Servizi& s, bool verified, const char* what);

}  // namespace tizzo::server

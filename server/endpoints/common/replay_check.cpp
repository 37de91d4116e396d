/*
 * Lets a request wait for a running replay and decides whether a score without a verified one may
 * pass. The wait has a time limit, so the policy check still has to run afterwards.
 */
#include "endpoints/common/replay_check.h"

#include "core/contatori.h"
#include "domain/account.h"
#include "domain/challenge/challenge_id.h"
#include "replay/replay_pool.h"

namespace tizzo::server {

std::function<std::chrono::milliseconds(const Richiesta&, const Memoria&, std::function<void()>)>
waitForReplayOf(std::string parameter, bool handle) {
    return [parameter = std::move(parameter), handle](const Richiesta& r, const Memoria& m,
                                                      std::function<void()> then) {
        using std::chrono::milliseconds;
        if (!m.replays) return milliseconds(0);
        const auto& settings = m.replays->settings();
        if (settings.policy == ReplaySettings::Policy::Off || settings.waitMs <= 0)
            return milliseconds(0);
        const std::string text = r.parametri.get(parameter);
        const auto value = handle ? challengeHandle(text) : idAccount(text);
        // `then` is handed over only when there is a valid value to wait for. A zero return means
        // the request goes on without waiting.
        if (!value || !m.replays->whenDone({handle, *value}, std::move(then)))
            return milliseconds(0);
        return milliseconds(settings.waitMs);
    };
}

bool replayPolicyAccepts(Servizi& s, bool verified, const char* what) {
    // Only the Require policy refuses; under the others an unverified score passes and is not
    // counted here.
    if (verified || s.config.replay.policy != ReplaySettings::Policy::Require) return true;
    s.contatori.conta(std::string(what) + " refused: no verified replay");
    return false;
}

}  // namespace tizzo::server

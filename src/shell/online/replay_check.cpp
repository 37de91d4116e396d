#include "shell/online/replay_check.h"

#include <iostream>
#include <memory>
#include <utility>

#include "service/replay_calls.h"
#include "shell/app.h"

namespace tizzo {

namespace {

std::string root(const App& app) {
    std::string b = app.servizio.linkServizi();
    if (!b.empty() && b.back() != '/') b += '/';
    return b;
}

}  // namespace

void ReplayCheck::askSeed() {
    auto& rp = app_.replay;
    const std::string base = root(app_);
    if (base.empty() || !app_.stato.loggato || app_.stato.user_id.empty()) return;
    // An old seed never seeds a later game; a game that starts before the answer keeps
    // the seed it drew itself.
    rp.issuedSeed.reset();
    seedCall_.reset();
    HttpRequest r;
    r.url = replaySeedUrl(base, app_.stato.user_id);
    const std::uint64_t started = rp.gamesStarted;
    seedCall_ = app_.platform.http.send(std::move(r), [this, started](const HttpResult& res) {
        if (!res.transportOk || res.status != 200) return;
        if (app_.replay.gamesStarted != started) return;
        app_.replay.issuedSeed = parseReplaySeed(res.body);
    });
}

void ReplayCheck::sendLog(const char* kind, replay::Mode mode, std::function<void()> then) {
    auto& rp = app_.replay;
    const std::string base = root(app_);
    const std::string suffix = app_.platform.settings.get("score_suffix");
    // Sent once: a second call for the same game (a retry) goes without it. The log stays
    // (the driver and the desktop may save it).
    const bool fresh = !rp.lastLog.empty() && rp.lastMode == mode && !rp.lastLogSent;
    if (fresh) rp.lastLogSent = true;
    if (!fresh || base.empty() || suffix.empty() || app_.stato.user_id.empty()) {
        then();
        return;
    }
    // Whichever comes first, the answer or the wait's end, runs `then`; the other finds it
    // gone.
    struct Pending {
        std::function<void()> then;
        Handle upload;
        TimerHandle wait;
        void run() {
            if (auto t = std::exchange(then, nullptr)) t();
        }
    };
    auto p = std::make_shared<Pending>();
    p->then = std::move(then);
    std::weak_ptr<Pending> weak = p;
    p->upload = app_.platform.http.send(
        replayLogRequest(base, app_.stato.user_id, kind, rp.lastLog, suffix),
        [weak, kind](const HttpResult& res) {
            // The call goes on regardless: the score is then kept unverified, or refused.
            if (!res.transportOk || res.status != 200)
                std::cerr << "tizzo: the " << kind << " game's log was not taken ("
                          << (res.transportOk ? std::to_string(res.status) : res.error) << ")\n";
            if (auto q = weak.lock()) q->run();
        });
    p->wait = app_.loop.after(kWaitMs, [weak] {
        if (auto q = weak.lock()) q->run();
    });
    pending_ = Handle([p] {
        p->then = nullptr;
        p->upload.reset();
        p->wait.cancel();
    });
}

}  // namespace tizzo

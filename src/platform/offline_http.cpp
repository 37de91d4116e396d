/*
 * Answers each request with a failed result from a zero-delay timer, so the callback runs after
 * send() has returned.
 */
#include "platform/offline_http.h"

#include <memory>

namespace tizzo {

Handle OfflineHttp::send(HttpRequest, std::function<void(const HttpResult&)> done) {
    auto timer = std::make_shared<TimerHandle>(loop_.after(0, [done = std::move(done)] {
        HttpResult r;
        r.error = "offline";
        done(r);
    }));
    return Handle([timer] { timer->cancel(); });
}

}  // namespace tizzo

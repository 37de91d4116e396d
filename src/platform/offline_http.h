#pragma once

#include "platform/event_loop.h"
#include "platform/http.h"

namespace tizzo {

// A machine with no network: every request fails at the transport level, one event later.
class OfflineHttp : public Http {
public:
    explicit OfflineHttp(EventLoop& loop) : loop_(loop) {}
    Handle send(HttpRequest request, std::function<void(const HttpResult&)> done) override;

private:
    EventLoop& loop_;
};

}  // namespace tizzo

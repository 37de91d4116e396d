#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/settings.h"

namespace tizzo {

struct CurlApi;

// HTTP over libcurl's multi interface, driven from the event loop: no thread of ours, and a
// completion is delivered from pump(), between the events of the app.
//
// Settings, read at each request: http_connect_timeout_ms, http_timeout_ms (the whole
// transfer), http_max_in_flight (more wait in a queue), http_max_queued (beyond that a
// request fails at once), http_max_body_bytes.
class CurlHttp : public Http {
public:
    static constexpr long kDefaultConnectTimeoutMs = 10000;
    static constexpr long kDefaultTimeoutMs = 20000;
    static constexpr std::size_t kDefaultMaxInFlight = 6;
    static constexpr std::size_t kDefaultMaxQueued = 64;
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u << 20;

    // With `pumpEachFrame` the backend pumps itself from the loop's per-frame pump.
    CurlHttp(EventLoop& loop, const Files& files, const Settings& settings,
             bool pumpEachFrame = true);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    Handle send(HttpRequest request, std::function<void(const HttpResult&)> done) override;

    // Moves the transfers on and delivers the finished ones.
    void pump();
    // Waits in real time, up to `ms`, for network activity of a running transfer.
    void wait(int ms);
    // Requests sent and neither delivered nor dropped (running, queued or about to be
    // delivered).
    std::size_t pending() const { return transfers_.size(); }

    struct Transfer;

private:
    // The library is open and this backend's multi handle made.
    bool ready();
    void failQueued(const std::string& why);
    std::size_t heldBack();
    void moveOn();
    void start(std::uint64_t id);
    void startQueued();
    void drop(std::uint64_t id);
    HttpResult complete(Transfer& t, int curlCode);
    long setting(const char* key, long fallback) const;

    EventLoop& loop_;
    const Files& files_;
    const Settings& settings_;
    const CurlApi* api_ = nullptr;
    void* multi_ = nullptr;  // CURLM*, made once the library is open
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::deque<std::uint64_t> queue_;      // waiting for a slot
    std::vector<std::uint64_t> finished_;  // ready to deliver, in finishing order
    std::size_t running_ = 0;
    Handle pump_;
    // Handles hold a weak reference, so one that outlives the backend does nothing.
    std::shared_ptr<CurlHttp*> self_;
};

}  // namespace tizzo

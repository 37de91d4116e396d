#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/curl/curl_http.h"
#include "platform/event_loop.h"
#include "platform/http.h"

namespace tizzo {

// The network on a virtual clock. Each request goes out for real (unless offline) and its
// answer reaches the app exactly `latency` ms after it was sent, on the virtual clock: when
// the clock gets there before the real answer, the clock waits for it in real time. An answer
// that does not come within the total timeout arrives as a transport failure at that time.
// So a script against the same server state replays frame for frame.
class HeadlessHttp : public Http {
public:
    static constexpr double kDefaultLatencyMs = 50;

    struct Sent {
        double time;
        HttpRequest::Method method;
        std::string url;
        std::string body;
    };

    HeadlessHttp(EventLoop& loop, const Files& files, const Settings& settings);
    ~HeadlessHttp() override;

    Handle send(HttpRequest request, std::function<void(const HttpResult&)> done) override;

    // Offline: every request fails at the transport level, as with no network.
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    void setLatency(double ms) { latency_ = ms < 0 ? 0 : ms; }
    double latency() const { return latency_; }

    // Requests sent and not yet delivered or dropped.
    std::size_t inFlight() const { return pending_.size(); }
    // The virtual time of the next delivery; only while inFlight().
    double nextDue() const;
    const std::vector<Sent>& sent() const { return sent_; }
    // The requests sent since the last call.
    std::vector<Sent> takeNew();

private:
    struct Pending {
        double due = 0;
        HttpRequest request;  // its file sink is written at delivery, on the virtual clock
        TimerHandle timer;
        Handle transfer;
        std::optional<HttpResult> result;
        std::function<void(const HttpResult&)> done;
    };
    void deliver(std::uint64_t id);
    HttpResult waitFor(Pending& p);

    EventLoop& loop_;
    const Files& files_;
    const Settings& settings_;
    CurlHttp curl_;
    bool offline_ = false;
    double latency_ = kDefaultLatencyMs;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Pending> pending_;
    std::vector<Sent> sent_;
    std::size_t reported_ = 0;
    std::shared_ptr<HeadlessHttp*> self_;
};

}  // namespace tizzo

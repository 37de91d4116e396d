#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/event_loop.h"
#include "platform/http.h"
#include "platform/push.h"

namespace tizzo {

// The desktop's push service: the web service keeps each device's notifications in a feed,
// and this backend asks for the new ones every few seconds, raising the same events a
// phone's push service would. The device token is random, made once and kept in the data
// folder with the last sequence number received, so a notification is shown once.
class FeedPush : public Push {
public:
    static constexpr double kPollMs = 5000;

    FeedPush(EventLoop& loop, Http& http, std::filesystem::path dataDir);

    // Registers (the registration event follows as an event of its own) and starts asking
    // `baseUrl` for the feed. Without a base address nothing is asked.
    void start(const std::string& baseUrl);
    void cancelAll() override {}

    const std::string& token() const { return token_; }
    std::uint64_t lastSeq() const { return lastSeq_; }
    // The address of the next feed request.
    std::string feedUrl() const;

private:
    void loadOrMakeToken();
    void poll();
    void onAnswer(const HttpResult& r);

    EventLoop& loop_;
    Http& http_;
    std::filesystem::path dataDir_;
    std::string baseUrl_;
    std::string token_;
    std::uint64_t lastSeq_ = 0;
    TimerHandle timer_;
    TimerHandle registration_;
    Handle inFlight_;
    bool waiting_ = false;
};

// A device token of 32 lower-case hexadecimal digits; false for anything else.
bool isFeedToken(const std::string& s);

}  // namespace tizzo

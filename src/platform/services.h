#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/handle.h"

namespace tizzo {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& trackingId) = 0;
    virtual void send(const std::string& category, const std::string& action,
                      const std::string& label) = 0;
};

// What the app knows of the device and the few system actions it takes.
class Device {
public:
    virtual ~Device() = default;
    virtual std::string platformName() const = 0;  // "Android", "iPhone OS", "Win", "Linux"
    virtual std::string model() const = 0;
    virtual std::string deviceId() const = 0;
    virtual void quit() = 0;
    virtual void openUrl(const std::string& url) = 0;
};

// What the Facebook plug-in reports to its listener, always as an event of its own.
struct FacebookEvent {
    std::string type;   // "session", "request", "dialog"
    std::string phase;  // sessions: "login", "loginCancelled", "loginFailed", "logout"
    bool isError = false;
    std::string response;  // requests: the answer text (JSON when all went well)
};

// The Facebook plug-in. Inactive on the desktop unless configured; scripted headless.
class Facebook {
public:
    using Listener = std::function<void(const FacebookEvent&)>;
    virtual ~Facebook() = default;
    virtual void publishInstall(const std::string& appId) = 0;
    virtual void logout() = 0;

    virtual bool isActive() const { return false; }
    // Why an inactive plug-in is not there, as a sentence for the player; empty when its
    // buttons should just do nothing.
    virtual std::string unavailableReason() const { return ""; }
    virtual std::optional<std::string> currentAccessToken() const { return std::nullopt; }
    // The one receiver of every event; dropping the handle removes it if still in place.
    [[nodiscard]] Handle setListener(Listener fn) {
        auto id = ++listenerId_;
        listener_ = std::move(fn);
        return Handle([this, id] {
            if (listenerId_ == id) listener_ = nullptr;
        });
    }
    virtual void login(const std::vector<std::string>& permissions) { (void)permissions; }
    // A Graph request, e.g. ("me", "GET", {{"fields", "id,email,name"}}).
    virtual void request(const std::string& path, const std::string& method,
                         const std::map<std::string, std::string>& params) {
        (void)path, (void)method, (void)params;
    }

protected:
    void notify(const FacebookEvent& e) {
        if (auto l = listener_) l(e);
    }

private:
    Listener listener_;
    std::uint64_t listenerId_ = 0;
};

// The app's one random source; seeded so that a seed replays the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    std::uint64_t next() { return engine_(); }
    // A uniform whole number in [lo, hi].
    int between(int lo, int hi) {
        if (hi <= lo) return lo;
        // Rejection sampling keeps the draw identical on every standard library.
        std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        std::uint64_t limit = (std::mt19937_64::max() / span) * span;
        std::uint64_t v;
        do v = engine_();
        while (v >= limit);
        return lo + static_cast<int>(v % span);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tizzo

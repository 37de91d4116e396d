#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/alerts.h"
#include "platform/audio.h"
#include "platform/event_loop.h"
#include "platform/push.h"
#include "platform/services.h"

namespace tizzo {

// Audio that plays nothing and writes down what would be heard.
class RecordingAudio : public Audio {
public:
    struct Played {
        double time;
        std::string path;
        int channel;
        int loops;
    };
    // How long a sound lasts in ms, so that a channel frees itself as it would on a
    // device; asked once per sound, at load. Without it every sound lasts 1000 ms.
    using DurationFn = std::function<double(const std::string& path)>;
    static constexpr double kDefaultLength = 1000;

    explicit RecordingAudio(EventLoop& loop, DurationFn duration = {});
    int load(const std::string& assetPath) override;
    void play(int soundId, int channel, int loops) override;
    int findFreeChannel() override;
    void stop(int channel) override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    bool isPlaying(int channel) const override;

    const std::vector<Played>& played() const { return played_; }
    std::vector<Played> takeNew();
    // The path of the sound playing on a channel, or "".
    std::string playingOn(int channel) const;
    // Length in ms of one run of a loaded sound; 0 for an unknown id.
    double length(int soundId) const;

private:
    struct Channel {
        std::string path;
        double endsAt = 0;  // infinity while looping endlessly
        double volume = 1;
    };
    struct Sound {
        std::string path;
        double length;
    };
    EventLoop& loop_;
    DurationFn duration_;
    std::vector<Sound> sounds_;
    std::map<int, Channel> channels_;
    std::vector<Played> played_;
    std::size_t reported_ = 0;
};

class RecordingAlerts : public Alerts {
public:
    struct Alert {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) override;
    const Alert* current() const { return open_.empty() ? nullptr : &open_.front(); }
    // Presses button `n` (from 1) of the open alert; false when there is none or no such button.
    bool press(int n);
    // The first open alert with this title, and a press on it, for a test that must find
    // one alert among several (the start-up warning of a run without a network, say).
    const Alert* titled(const std::string& title) const;
    bool press(const std::string& title, int n);
    std::size_t openCount() const { return open_.size(); }

private:
    std::deque<Alert> open_;
};

class RecordingAnalytics : public Analytics {
public:
    struct Event {
        std::string category, action, label;
    };
    void start(const std::string& trackingId) override { trackingId_ = trackingId; }
    void send(const std::string& c, const std::string& a, const std::string& l) override {
        events_.push_back({c, a, l});
    }
    std::vector<Event> takeNew();
    const std::string& trackingId() const { return trackingId_; }

private:
    std::string trackingId_;
    std::vector<Event> events_;
    std::size_t reported_ = 0;
};

// The Facebook plug-in as a script sets it up: whether it is active, the token, who signs
// in, the friend list and raw answers. Every event reaches the listener one event later.
class ScriptedFacebook : public Facebook {
public:
    struct Identity {
        std::string id, email, name;
    };
    struct Friend {
        std::string id, name;
    };

    explicit ScriptedFacebook(EventLoop& loop) : loop_(loop) {}

    void publishInstall(const std::string& appId) override { installs.push_back(appId); }
    void logout() override;
    bool isActive() const override { return active; }
    std::optional<std::string> currentAccessToken() const override { return token; }
    void login(const std::vector<std::string>& permissions) override;
    void request(const std::string& path, const std::string& method,
                 const std::map<std::string, std::string>& params) override;

    // The answer a request for `path` gets: a raw text when one is set, else built from
    // the identity ("me") or the friends ("me/friends"); none means an error event.
    std::optional<std::string> answerFor(const std::string& path) const;

    bool active = false;
    std::optional<std::string> token;
    std::optional<Identity> identity;
    bool cancelNextLogin = false;
    std::vector<Friend> friends;
    std::map<std::string, std::string> rawAnswers;

    std::vector<std::string> installs;
    int logouts = 0;
    int logins = 0;
    std::vector<std::string> lastPermissions;
    std::vector<std::string> requests;  // "PATH METHOD fields=…"

private:
    void post(FacebookEvent e);
    EventLoop& loop_;
    Scope pending_;
};

class ScriptedDevice : public Device {
public:
    std::string platformName() const override { return platform; }
    std::string model() const override { return modelName; }
    std::string deviceId() const override { return id; }
    void quit() override { quitRequested = true; }
    void openUrl(const std::string& url) override { opened.push_back(url); }

    std::string platform = "Android";
    std::string modelName = "Headless";
    std::string id = "headless-device";
    bool quitRequested = false;
    std::vector<std::string> opened;
};

// Push notifications raised on command. The "extra" value goes where the platform puts it:
// the data bundle on Android, the custom data elsewhere.
class ScriptedPush : public Push {
public:
    explicit ScriptedPush(const ScriptedDevice& device) : device_(device) {}
    std::string registerForRemote() override {
        ++registrationRequests;
        return {};
    }
    void cancelAll() override { ++cancels; }
    std::optional<PushEvent> launchNotification() const override { return launch; }

    // A notification as the platform would hand it over.
    PushEvent notification(const std::string& extra, const std::string& alert) const;
    void deliver(const std::string& extra, const std::string& alert) {
        raise(notification(extra, alert));
    }
    void registered(const std::string& token);
    void launchedBy(const std::string& extra, const std::string& alert) {
        launch = notification(extra, alert);
    }

    int registrationRequests = 0;
    int cancels = 0;
    std::optional<PushEvent> launch;

private:
    const ScriptedDevice& device_;
};

}  // namespace tizzo

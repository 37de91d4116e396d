#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"

namespace tizzo {

// What a push service reports: the device's registration, or a notification (remote or
// local). Android hands a notification's custom values in its data bundle, the other
// platforms in its custom data; the app reads them from where its platform puts them.
struct PushEvent {
    enum class Kind { Registration, Notification };
    Kind kind = Kind::Notification;
    std::string token;  // Registration
    std::string alert;  // Notification: the alert text
    std::map<std::string, std::string> data;
    std::map<std::string, std::string> custom;
};

// The push-notification service of the platform. Events reach the listeners on the event
// thread, between frames.
class Push {
public:
    virtual ~Push() = default;

    [[nodiscard]] Handle listen(std::function<void(const PushEvent&)> fn);

    // Asks for remote notifications where the app must ask (iOS); returns a token when one
    // is known at once, else "". The registration event follows in any case.
    virtual std::string registerForRemote() { return {}; }
    // Removes the app's notifications from the system's list.
    virtual void cancelAll() = 0;
    // The notification whose tap started the app, if one did.
    virtual std::optional<PushEvent> launchNotification() const { return std::nullopt; }

protected:
    // For the backends: hands an event to every listener.
    void raise(const PushEvent& e);

private:
    struct Entry {
        std::function<void(const PushEvent&)> fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace tizzo

#pragma once

#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/push.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// Push notifications for the whole run: the registration by platform, the handling of each
// notification (the count of challenge news, the page event, the banner) and the banner.
class Notifications {
public:
    static constexpr double kBannerRestY = -200;
    static constexpr double kBannerShownY = 50;

    explicit Notifications(App& app);

    // Start-up: the banner, the registration and the listener, then a notification that
    // launched the app, handled like one that arrives while it runs.
    void creaBanner();
    void registraPush();
    void installaListener();
    void gestisciLancio();

    // The steps of an arriving notification.
    void riceviNotifica(const PushEvent& e);
    void creaNotifica(const std::string& text);

    const std::shared_ptr<Group>& banner() const { return banner_; }

private:
    void onPush(const PushEvent& e);
    std::string extraOf(const PushEvent& e) const;

    App& app_;
    std::shared_ptr<Group> banner_;
    std::shared_ptr<Text> ombra_, testo_;
    Handle listener_;
};

}  // namespace tizzo

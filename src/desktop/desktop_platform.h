#pragma once

#include <memory>

#include "desktop/desktop_options.h"
#include "platform/curl/curl_http.h"
#include "platform/platform.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/drawn_alerts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_text_fields.h"
#include "platform/sdl/ttf_measurer.h"
#include "service/push_feed.h"

namespace tizzo {

// The whole platform of the desktop build: a real clock driven by the window's loop, SDL
// sound, alerts drawn by the game, and the desktop's device, analytics log and inactive Facebook.
class DesktopPlatform {
public:
    static constexpr double kContentWidth = 1316;
    static constexpr double kContentHeight = 640;

    explicit DesktopPlatform(const DesktopOptions& o);
    Platform& platform() { return platform_; }

    EventLoop loop;
    std::shared_ptr<FontLibrary> fonts;
    TtfTextMeasurer measurer;
    Assets assets;
    Stage stage;
    SdlAudio audio;
    Files files;
    DrawnAlerts alerts;
    Settings settings;
    LogAnalytics analytics;
    DesktopDevice device;
    InactiveFacebook facebook;
    Random random;
    // Talks to `link_servizi` of the settings; pumped once per frame.
    CurlHttp http{loop, files, settings};
    // Pushes come from the web service's feed for this device.
    FeedPush push;
    SdlTextFields textFields;

private:
    Platform platform_;
    Handle reaper_;
};

}  // namespace tizzo

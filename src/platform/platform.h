#pragma once

#include "platform/alerts.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/push.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/stage.h"
#include "platform/text_field.h"

namespace tizzo {

// Everything the app needs of the machine it runs on. A backend (headless, SDL) owns the
// pieces; the app only sees this.
struct Platform {
    EventLoop& loop;
    Stage& stage;
    Assets& assets;
    Audio& audio;
    Files& files;
    Alerts& alerts;
    Settings& settings;
    Analytics& analytics;
    Device& device;
    Facebook& facebook;
    Random& random;
    Http& http;
    Push& push;
    TextFields& textFields;
};

}  // namespace tizzo

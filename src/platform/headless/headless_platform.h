#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/headless/headless_http.h"
#include "platform/headless/recorders.h"
#include "platform/platform.h"

namespace tizzo {

struct HeadlessOptions {
    std::filesystem::path assets;
    std::filesystem::path documents;
    std::filesystem::path temporary;
    std::uint64_t seed = 1;
    std::string model = "Headless";
    std::string platform = "Android";
    // Null: a fixed-width measurer (tests that need no font).
    std::shared_ptr<TextMeasurer> measurer;
    // Every answer arrives this long after its request, on the virtual clock.
    double latencyMs = HeadlessHttp::kDefaultLatencyMs;
    // Every request fails at the transport level, as with no network.
    bool offline = false;
};

// A whole platform on a virtual clock, with recorders in place of sound, alerts and
// analytics: what tests and the driver run the app on.
class HeadlessPlatform {
public:
    static constexpr double kContentWidth = 1316;
    static constexpr double kContentHeight = 640;

    explicit HeadlessPlatform(const HeadlessOptions& o);

    Platform& platform() { return platform_; }
    EventLoop loop;
    std::shared_ptr<TextMeasurer> measurer;
    Assets assets;
    Stage stage;
    RecordingAudio audio;
    Files files;
    RecordingAlerts alerts;
    Settings settings;
    RecordingAnalytics analytics;
    ScriptedDevice device;
    ScriptedFacebook facebook{loop};
    Random random;
    HeadlessHttp http{loop, files, settings};
    ScriptedPush push{device};
    // Typed into by the driver and the tests.
    TextFields textFields;

private:
    Platform platform_;
};

}  // namespace tizzo

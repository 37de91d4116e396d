/*
 * Builds the headless platform from its options and bundles the parts into the Platform the app
 * sees. Construction follows the order of declaration in the class, so the loop and assets exist
 * before the stage that takes them, and platform_ comes last.
 */
#include "platform/headless/headless_platform.h"

#include "platform/headless/mp3_duration.h"

namespace tizzo {

namespace {
std::shared_ptr<TextMeasurer> orFixed(const std::shared_ptr<TextMeasurer>& m) {
    return m ? m : std::make_shared<FixedWidthMeasurer>();
}

// A sound lasts as long as its file plays, so channels free themselves as on a device.
double soundLength(Assets& assets, const std::string& path) {
    // A missing asset, or one whose frames cannot be measured, lasts the default 1000 ms.
    if (!assets.exists(path)) return RecordingAudio::kDefaultLength;
    return mp3FileDurationMs(assets.resolve(path)).value_or(RecordingAudio::kDefaultLength);
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o)
    : measurer(orFixed(o.measurer)),
      assets(o.assets),
      stage(loop, assets, *measurer, kContentWidth, kContentHeight),
      audio(loop, [this](const std::string& path) { return soundLength(assets, path); }),
      files(o.documents, o.temporary),
      random(o.seed),
      platform_{loop,      stage,  assets,   audio,  files, alerts, settings,
                analytics, device, facebook, random, http,  push,   textFields} {
    // These parts are built with their defaults, so the options reach them here.
    device.modelName = o.model;
    http.setLatency(o.latencyMs);
    http.setOffline(o.offline);
    device.platform = o.platform;
}

}  // namespace tizzo

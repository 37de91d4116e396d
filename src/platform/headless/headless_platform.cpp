#include "platform/headless/headless_platform.h"

namespace tizzo {

namespace {
std::shared_ptr<TextMeasurer> orFixed(std::shared_ptr<TextMeasurer> m) {
    return m ? m : std::make_shared<FixedWidthMeasurer>();
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o)
    : measurer(orFixed(o.measurer)),
      assets(o.assets),
      stage(loop, assets, *measurer, kContentWidth, kContentHeight),
      audio(loop),
      files(o.documents, o.temporary),
      random(o.seed),
      platform_{loop, stage, assets, audio, files, alerts, settings, analytics, device,
                facebook, random} {
    device.modelName = o.model;
    device.platform = o.platform;
}

}  // namespace tizzo

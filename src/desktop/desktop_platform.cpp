#include "desktop/desktop_platform.h"

#include <random>

namespace tizzo {

namespace {

std::uint64_t freshSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& o)
    : fonts(std::make_shared<FontLibrary>()),
      measurer(fonts),
      assets(o.assets),
      stage(loop, assets, measurer, kContentWidth, kContentHeight),
      audio(assets),
      files(o.documents, o.temporary),
      // The game's own face, as its pages use it.
      alerts(loop, stage, "Rockwell"),
      analytics(o.dataDir / "analytics.log"),
      device(o.dataDir / "device_id"),
      random(freshSeed()),
      push(loop, http, o.dataDir),
      platform_{loop,     stage,     assets, audio,    files, alerts,
                settings, analytics, device, facebook, random, http, push, textFields},
      // A browser that has ended is collected at the next frame, not at the next link.
      reaper_(loop.onPump([this] { device.reap(); })) {}

}  // namespace tizzo

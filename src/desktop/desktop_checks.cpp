/*
 * Words the reasons why the desktop game cannot be shown, from a look at the asset folders and
 * from the driver and display names the caller passes in.
 */
#include "desktop/desktop_checks.h"

#include <cstring>

namespace tizzo {

std::string assetPackProblem(const std::filesystem::path& assets) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(assets, ec))
        return "no asset folder at " + assets.string() +
               " (scripts/build.sh makes it; --assets DIR names another)";
    for (const char* sub : {"image", "audio"})
        if (!std::filesystem::is_directory(assets / sub, ec))
            return "the asset folder " + assets.string() + " has no " + sub +
                   "/ folder (scripts/build.sh makes the pack)";
    return "";
}

std::string videoDriverProblem(const char* current, const char* requested, const char* display,
                               const char* wayland) {
    if (current) {
        const bool memoryOnly =
            std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0;
        // "dummy" passes when "dummy" was requested, but falls through to the message when nothing
        // was; a null driver name gets the message too.
        if (!memoryOnly || (requested && std::strcmp(requested, current) == 0)) return "";
    }
    std::string set;
    if (display && *display) set = std::string("DISPLAY=") + display;
    // With both set the text reads like "DISPLAY=:0 nor at WAYLAND_DISPLAY=wayland-0".
    if (wayland && *wayland) set += (set.empty() ? "" : " nor at ") + std::string("WAYLAND_DISPLAY=") + wayland;
    const std::string why = set.empty() ? "DISPLAY and WAYLAND_DISPLAY are not set"
                                        : "nothing answers at " + set;
    return "no display to open a window on (" + why +
           "); try xvfb-run, or scripts/play.sh, which then runs a headless visit";
}

}  // namespace tizzo

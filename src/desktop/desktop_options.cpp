/*
 * Turns the command line into a DesktopOptions: defaults first, then one pass over the option and
 * value pairs, then the paths still empty. The exit code is written only when no options are
 * returned, so the caller reads it only then.
 */
#include "desktop/desktop_options.h"

#include <iostream>

#include "platform/sdl/desktop_services.h"

namespace tizzo {

namespace {

int usage(int code) {
    (code ? std::cerr : std::cout)
        << "usage: tizzo [--documents DIR] [--temp DIR] [--assets DIR] [--settings FILE]\n"
           "             [--page NAME] [--replay-save PREFIX]\n";
    return code;
}

}  // namespace

std::optional<DesktopOptions> parseDesktopOptions(int argc, char** argv, int& exitCode) {
    DesktopOptions o;
    o.assets = TIZZO_ASSET_DIR;
    o.dataDir = desktopDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            exitCode = usage(0);
            return std::nullopt;
        }
        // Apart from help, an option needs a value, so a last argument standing alone is a usage
        // error with code 2.
        if (i + 1 >= argc) {
            exitCode = usage(2);
            return std::nullopt;
        }
        // The value is taken as it stands, even if it looks like an option: `--page --help` sets
        // the page name to "--help".
        std::string v = argv[++i];
        if (a == "--documents")
            o.documents = v;
        else if (a == "--temp")
            o.temporary = v;
        else if (a == "--assets")
            o.assets = v;
        else if (a == "--settings")
            o.settingsFile = v;
        else if (a == "--page")
            o.firstPage = v;
        else if (a == "--replay-save")
            o.replaySave = v;
        else {
            exitCode = usage(2);
            return std::nullopt;
        }
    }
    // The profile files live apart from the desktop's own files.
    if (o.documents.empty()) o.documents = o.dataDir / "documents";
    // An empty value, as in `--temp ""`, also ends up with the default.
    if (o.temporary.empty()) o.temporary = desktopCacheDir();
    if (o.settingsFile.empty()) o.settingsFile = o.dataDir / "settings.conf";
    return o;
}

}  // namespace tizzo

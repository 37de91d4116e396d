// tizzo-headless: plays the app on a virtual clock from a script (a file or stdin).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "platform/sdl/ttf_measurer.h"

namespace {

std::filesystem::path freshDir(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Digits only: std::stoull would take "-1" or "12abc".
std::uint64_t parseSeed(const std::string& s) {
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument(s);
    return std::stoull(s);
}

// A latency is a whole or decimal number of milliseconds, 0 or more.
double latencyValue(const std::string& text) {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    if (used != text.size() || !(v >= 0) || v > 3600000) throw std::invalid_argument(text);
    return v;
}

// Removes at exit the folders the run made for itself; folders given on the command line
// stay.
struct OwnFolders {
    std::vector<std::filesystem::path> made;
    ~OwnFolders() {
        for (const auto& d : made) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};

int usage() {
    std::cerr
        << "usage: tizzo-headless [--documents DIR] [--temp DIR] [--seed N] [--model NAME]\n"
           "                      [--platform NAME] [--settings FILE] [--assets DIR]\n"
           "                      [--service URL] [--account-site URL] [--latency MS]\n"
           "                      [--offline] [--launch-push EXTRA:TEXT] [--push-feed] [SCRIPT]\n";
    return 2;
}

int run(int argc, char** argv) {
    tizzo::DriverOptions o;
    o.platform.assets = TIZZO_ASSET_DIR;
    // The real face, so texts wrap as they do in the window.
    o.platform.measurer = std::make_shared<tizzo::TtfTextMeasurer>();
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a);
            return argv[++i];
        };
        try {
            if (a == "--documents")
                o.platform.documents = value();
            else if (a == "--temp")
                o.platform.temporary = value();
            else if (a == "--seed")
                o.platform.seed = parseSeed(value());
            else if (a == "--model")
                o.platform.model = value();
            else if (a == "--platform")
                o.platform.platform = value();
            else if (a == "--settings")
                o.settingsFile = value();
            else if (a == "--assets")
                o.platform.assets = value();
            else if (a == "--launch-push") {
                // EXTRA:TEXT, the alert text being everything after the first colon.
                std::string v = value();
                auto colon = v.find(':');
                if (colon == std::string::npos) throw std::invalid_argument(a);
                o.launchPush = std::make_pair(v.substr(0, colon), v.substr(colon + 1));
            } else if (a == "--service")
                o.settings.emplace_back("link_servizi", value());
            else if (a == "--account-site")
                o.settings.emplace_back("account_site", value());
            else if (a == "--latency")
                o.platform.latencyMs = latencyValue(value());
            else if (a == "--offline")
                o.platform.offline = true;
            else if (a == "--push-feed")
                o.pushFeed = true;
            else if (!a.empty() && a[0] == '-' && a != "-")  // --help, -h and the unknown
                return usage();
            else
                script = a;
        } catch (const std::exception&) {
            std::cerr << "error: bad value for " << a << '\n';
            return 2;
        }
    }
    // Without folders of its own a run gets fresh ones, so runs never share a profile.
    OwnFolders own;
    for (auto [dir, prefix] : {std::pair{&o.platform.documents, "tizzo-docs-"},
                               std::pair{&o.platform.temporary, "tizzo-temp-"}})
        if (dir->empty()) {
            *dir = freshDir(prefix);
            if (!dir->empty()) own.made.push_back(*dir);
        }

    try {
        tizzo::Driver driver(o, std::cout);
        if (script.empty() || script == "-") {
            driver.runScript(std::cin);
        } else {
            std::ifstream in(script);
            if (!in) {
                std::cerr << "error: cannot open script " << script << '\n';
                return 1;
            }
            driver.runScript(in);
        }
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // What escapes the run (no memory, a folder that cannot be made) ends it with a
    // message and status 1 instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
}

// tizzo-assets: writes the game's pictures and sounds.
//   tizzo-assets --out DIR [--contact-sheet FILE.png] [--images-only] [--no-generate]
//                [--jobs N] [--lame PATH] [--espeak PATH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "audio_pack.h"
#include "canvas.h"
#include "image_pack.h"

namespace {

// Command line front end: parses the options, generates pictures and then sounds, and finally
// builds the contact sheet from the files on disk. Status 0 means success or help, 1 a failure
// during the work, and 2 a bad command line.
void usage() {
    std::fprintf(stderr,
                 "usage: tizzo-assets --out DIR [--contact-sheet FILE.png] [--images-only]\n"
                 "                    [--no-generate] [--jobs N] [--lame PATH] [--espeak PATH]\n"
                 "  --out DIR            folder that receives image/ and audio/\n"
                 "  --contact-sheet FILE one PNG with every picture of DIR as a thumbnail\n"
                 "  --images-only        skip the sounds\n"
                 "  --no-generate        only write the contact sheet of what DIR holds\n");
}

int run(int argc, char** argv) {
    std::string out, sheet;
    bool imagesOnly = false, generate = true;
    // hardware_concurrency may return 0 when the count is unknown, so the default is held between
    // 1 and 4; a 16-thread machine gets 4. An explicit --jobs is not capped.
    unsigned jobs = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    tizzo::assets::AudioTools tools;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the value, so the loop does not read it as an option. The next argument
        // is taken whatever it looks like, even when it starts with dashes.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        // Catches a missing value as well as a --jobs text that std::stoi rejects; both end with
        // the usage text and status 2. A count below 1 is raised to 1.
        try {
            if (a == "--out")
                out = value();
            else if (a == "--contact-sheet")
                sheet = value();
            else if (a == "--images-only")
                imagesOnly = true;
            else if (a == "--no-generate")
                generate = false;
            else if (a == "--jobs")
                jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
            else if (a == "--lame")
                tools.lame = value();
            else if (a == "--espeak")
                tools.espeak = value();
            else if (a == "--help" || a == "-h") {
                usage();
                return 0;
            } else {
                std::fprintf(stderr, "tizzo-assets: unknown option %s\n", a.c_str());
                usage();
                return 2;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tizzo-assets: %s\n", e.what());
            usage();
            return 2;
        }
    }
    // Required with --no-generate too, because the sheet reads its pictures from this folder.
    if (out.empty()) {
        usage();
        return 2;
    }
    try {
        const auto t0 = std::chrono::steady_clock::now();
        if (generate) {
            tizzo::assets::writePictures(out, jobs);
            if (!imagesOnly) tizzo::assets::writeSounds(out, tools, jobs);
        }
        // Must come after writePictures, or the sheet would show old or absent files.
        if (!sheet.empty()) tizzo::assets::writeContactSheet(out, sheet);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t0)
                            .count();
        std::printf("tizzo-assets: done in %lld ms\n", static_cast<long long>(ms));
        // Runs after the time is printed, so it is not counted, and is skipped when a step throws.
        tizzo::assets::releaseLibraryCaches();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tizzo-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

// run handles its own option and work errors; this layer catches what is thrown between them, such
// as a failed copy of an argument into a string.
int main(int argc, char** argv) {
    // What escapes the run (no memory, a folder that cannot be made) ends it with a
    // message and status 1 instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tizzo-assets: %s\n", e.what());
        return 1;
    }
}

// tizzo_desktop_bench: the desktop's own start path in a window (run it under a virtual
// display). `first-frame [RUNS]` starts itself RUNS times and prints the median time from
// the start of the process to the first frame presented; `game` plays a scripted stretch of
// a game, drawing every frame, and prints the peak resident memory.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/pagine.h"
#include "bench/suite/suite.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_platform.h"
#include "platform/sdl/game_window.h"
#include "shell/app.h"
#include "shell/stato_globale.h"

extern char** environ;

namespace {

using tizzo::bench::median;

constexpr useconds_t kSettleUs = 400000;
using tizzo::bench::printFigure;

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double peakRssMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The desktop up to its first present, as its main runs it, in fresh folders.
struct Desktop {
    std::string dir;
    std::unique_ptr<tizzo::DesktopPlatform> dp;
    std::unique_ptr<tizzo::GameWindow> window;
    std::unique_ptr<tizzo::App> app;

    // With TIZZO_BENCH_STEPS set, the time of each step of the start goes to stderr.
    static void step(const char* what) {
        static const bool on = std::getenv("TIZZO_BENCH_STEPS") != nullptr;
        static long long last = monotonicNs();
        if (!on) return;
        long long now = monotonicNs();
        std::fprintf(stderr, "%-12s %8.2f ms  %6.1f MB peak\n", what,
                     static_cast<double>(now - last) / 1e6, peakRssMb());
        last = now;
    }

    explicit Desktop(const std::string& firstPage) {
        step("begin");
        char tmpl[] = "/tmp/tizzo-desk-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        std::vector<std::string> args = {"tizzo", "--documents", dir,        "--temp",
                                         dir,     "--settings",  "/dev/null"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        int code = 0;
        auto o = tizzo::parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), code);
        o->dataDir = dir;
        dp = std::make_unique<tizzo::DesktopPlatform>(*o);
        step("platform");
        window = std::make_unique<tizzo::GameWindow>(
            "Tizzo Fumaro", static_cast<int>(dp->kContentWidth),
            static_cast<int>(dp->kContentHeight), dp->assets, dp->fonts);
        step("window");
        dp->settings.set("visible_width", std::to_string(window->zoom().visibleWidth));
        app = std::make_unique<tizzo::App>(dp->platform());
        tizzo::registraPagine(*app);
        step("app");
        dp->loop.runEvent([&] { app->avvio(); });
        step("avvio");
        dp->loop.runEvent([&] { app->pages.cambioSchermata(firstPage); });
        step("page");
        window->present(dp->stage.root());
        step("present");
    }
    ~Desktop() {
        app.reset();
        window.reset();
        dp.reset();
        std::error_code ec;
        if (dir.rfind("/tmp/tizzo-desk-", 0) == 0) std::filesystem::remove_all(dir, ec);
    }

    void tap(const std::string& name) {
        auto o = dp->stage.find(name, true);
        if (!o) return;
        double x0, y0, x1, y1;
        tizzo::Point c = o->localBounds(x0, y0, x1, y1)
                             ? o->localToContent((x0 + x1) / 2, (y0 + y1) / 2)
                             : o->localToContent(0, 0);
        dp->stage.touch(tizzo::TouchPhase::Began, c.x, c.y);
        dp->stage.touch(tizzo::TouchPhase::Ended, c.x, c.y);
    }
};

int childFirstFrame(long long launchedNs) {
    if (std::getenv("TIZZO_BENCH_STEPS"))
        std::fprintf(stderr, "%-12s %8.2f ms\n", "process",
                     static_cast<double>(monotonicNs() - launchedNs) / 1e6);
    Desktop::step("main");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    Desktop::step("sdl");
    double ms = 0;
    {
        Desktop d("help");
        ms = static_cast<double>(monotonicNs() - launchedNs) / 1e6;
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
    }
    SDL_Quit();
    return 0;
}

int firstFrame(const char* self, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        // A start right behind the exit of the last one meets an X server still tearing that
        // client down (its first frame then comes 10-20 ms later): let it settle, as it has
        // when a player opens the game.
        if (i > 0) usleep(kSettleUs);
        int out[2];
        if (pipe(out) != 0) return 1;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string stamp = std::to_string(monotonicNs());
        char mode[] = "child-first-frame";
        char* argv[] = {const_cast<char*>(self), mode, stamp.data(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self, &fa, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        if (rc != 0) return 1;
        std::string text;
        char buf[64];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!text.empty()) ms.push_back(std::atof(text.c_str()));
    }
    std::printf("# start to first frame of the window: median of %zu starts, ms\n", ms.size());
    printFigure("first_frame_ms", median(ms), std::nullopt);
    return ms.empty() ? 1 : 0;
}

// A level-10 game for 20 s of game time, every frame drawn, with the menus a player opens.
int game() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    {
        Desktop d("help");
        d.dp->audio.open();  // as the window does after its first frame
        auto& s = d.app->stato;
        tizzo::statoSet(s, "loggato", "true");
        tizzo::statoSet(s, "user_id", "u1");
        tizzo::statoSet(s, "user_livello", "10");
        d.dp->loop.runEvent([&] { d.app->pages.cambioSchermata("gioco"); });
        struct Step {
            double at;
            const char* tap;
        };
        const Step steps[] = {
            {4400, "fiamma"},    {5900, "scelta1_2"},     {7400, "piatto_contortno1"},
            {8900, "scelta2_1"}, {11000, "carneOggetto"}, {12000, "spina1"},
            {14000, "tasto4"},   {16000, "fiamma"},       {17500, "scelta1_1"},
            {19000, "tasto2"}};
        std::size_t next = 0;
        const double start = d.dp->loop.now();
        for (std::uint64_t k = 1; d.dp->loop.now() - start < 22000; ++k) {
            d.dp->loop.runFrameAt(start + tizzo::EventLoop::frameTime(k));
            while (next < std::size(steps) && d.dp->loop.now() - start >= steps[next].at)
                d.tap(steps[next++].tap);
            d.window->present(d.dp->stage.root());
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        Desktop::step("game");
        std::printf("# peak resident memory of the desktop during a game, MB\n");
        printFigure("peak_rss_mb", peakRssMb(), std::nullopt);
    }
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Sounds are decoded as on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "child-first-frame" && argc > 2) return childFirstFrame(std::atoll(argv[2]));
    if (mode == "first-frame")
        return firstFrame("/proc/self/exe", argc > 2 ? std::atoi(argv[2]) : 15);
    if (mode == "game") return game();
    std::fprintf(stderr, "usage: tizzo_desktop_bench first-frame [RUNS] | game\n");
    return 2;
}

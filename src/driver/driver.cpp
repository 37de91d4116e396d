/*
 * Builds the app on the headless platform and turns script lines into calls of registered
 * commands. The constructor sets up settings, push source, app, pages and commands in that order,
 * then runs the app's start-up inside a loop event. Afterwards runScript hands lines to runLine,
 * which finds the handler in the command map. A DriverError passes straight through both, so the
 * first bad line ends the script.
 */
#include "driver/driver.h"

#include <cmath>
#include <sstream>

#include "app/pagine.h"
#include "driver/extensions.h"

namespace tizzo {

double parseNumber(const std::string& s) {
    double v = 0;
    try {
        std::size_t used = 0;
        v = std::stod(s, &used);
        // stod stops at the first character it cannot use, so "12abc" gives used 2 against a size
        // of 5. DriverError is a runtime_error, so the logic_error handler below does not catch
        // it.
        if (used != s.size()) throw DriverError("not a number: " + s);
    } catch (const std::logic_error&) {
        throw DriverError("not a number: " + s);
    }
    if (!std::isfinite(v)) throw DriverError("not a finite number: " + s);
    return v;
}

double parseNumberIn(const std::string& s, double lo, double hi, const std::string& what) {
    const double v = parseNumber(s);
    if (v < lo || v > hi)
        throw DriverError(what + " must be from " + formatNumber(lo) + " to " + formatNumber(hi) +
                          ": " + s);
    return v;
}

int parseWhole(const std::string& s, int lo, int hi, const std::string& what) {
    // The range check comes first, so the cast below cannot overflow. Within 0 to 10, "3.0" passes
    // as 3 and "2.5" fails.
    const double v = parseNumberIn(s, lo, hi, what);
    if (v != std::floor(v)) throw DriverError(what + " must be a whole number: " + s);
    return static_cast<int>(v);
}

Driver::Driver(const DriverOptions& o, std::ostream& out)
    : headless_(std::make_unique<HeadlessPlatform>(o.platform)), out_(out) {
    std::string problem;
    if (!o.settingsFile.empty() && !headless_->settings.loadFile(o.settingsFile, &problem))
        throw DriverError("cannot read settings file " + o.settingsFile.string() + ": it " +
                          problem);
    for (const auto& [key, value] : o.settings) headless_->settings.set(key, value);
    if (o.launchPush) headless_->push.launchedBy(o.launchPush->first, o.launchPush->second);
    Platform& p = headless_->platform();
    Push* push = &p.push;
    if (o.pushFeed) {
        feedPush_ = std::make_unique<FeedPush>(p.loop, p.http, o.platform.documents);
        push = feedPush_.get();
    }
    platform_ = std::make_unique<Platform>(
        Platform{p.loop, p.stage, p.assets, p.audio, p.files, p.alerts, p.settings, p.analytics,
                 p.device, p.facebook, p.random, p.http, *push, p.textFields});
    if (feedPush_) feedPush_->start(p.settings.get("link_servizi"));
    app_ = std::make_unique<App>(*platform_);
    registraPagine(*app_);
    registerCoreCommands();
    // Registration needs app_ in place, since the game commands call app() while registering.
    registerExtensionCommands(*this);
    // Start-up runs at time 0.
    headless_->loop.runEvent([this] { app_->avvio(); });
}

// Members go in reverse order of declaration: commands, app, platform, feed, then the headless
// platform they rest on.
Driver::~Driver() = default;

void Driver::runLine(const std::string& raw) {
    std::string line = raw;
    // A # cuts the line wherever it stands, so free text cannot hold one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ss(line);
    std::string cmd;
    if (!(ss >> cmd)) return;
    std::string rest;
    std::getline(ss, rest);
    if (auto b = rest.find_first_not_of(" \t"); b != std::string::npos)
        rest.erase(0, b);
    else
        rest.clear();
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    Args args;
    std::istringstream as(rest);
    for (std::string a; as >> a;) args.push_back(a);
    auto it = commands_.find(cmd);
    if (it == commands_.end()) throw DriverError("unknown command: " + cmd);
    it->second(args, rest);
}

void Driver::runScript(std::istream& in) {
    std::string line;
    while (!quitRequested() && std::getline(in, line)) runLine(line);
}

std::shared_ptr<DisplayObject> Driver::object(const std::string& name, bool mustBeVisible) const {
    auto found = headless_->stage.find(name, mustBeVisible);
    if (!found)
        throw DriverError(
            std::string(mustBeVisible ? "no visible object named " : "no object named ") + name);
    return found;
}

Point Driver::centre(const DisplayObject& o) const {
    double x0, y0, x1, y1;
    // Without a box, the object's own origin stands for the centre.
    if (!o.localBounds(x0, y0, x1, y1)) return o.localToContent(0, 0);
    return o.localToContent((x0 + x1) / 2, (y0 + y1) / 2);
}

void Driver::nextFrame() {
    // The qualifier is needed because the member of the same name hides the free function.
    tizzo::nextFrame(headless_->loop);
}

}  // namespace tizzo

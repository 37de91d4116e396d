#include "driver/driver.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/pagine.h"
#include "driver/extensions.h"

namespace tizzo {

std::string formatNumber(double v) {
    if (std::abs(v) < 5e-4) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

double parseNumber(const std::string& s) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size()) throw DriverError("not a number: " + s);
        return v;
    } catch (const std::logic_error&) {
        throw DriverError("not a number: " + s);
    }
}

Driver::Driver(const DriverOptions& o, std::ostream& out)
    : headless_(std::make_unique<HeadlessPlatform>(o.platform)), out_(out) {
    if (!o.settingsFile.empty() && !headless_->settings.loadFile(o.settingsFile))
        throw DriverError("cannot read settings file " + o.settingsFile.string());
    for (const auto& [key, value] : o.settings) headless_->settings.set(key, value);
    if (o.launchPush) headless_->push.launchedBy(o.launchPush->first, o.launchPush->second);
    app_ = std::make_unique<App>(headless_->platform());
    registraPagine(*app_);
    registerCoreCommands();
    registerExtensionCommands(*this);
    // Start-up runs at time 0.
    headless_->loop.runEvent([this] { app_->avvio(); });
}

Driver::~Driver() = default;

void Driver::runLine(const std::string& raw) {
    std::string line = raw;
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
    if (!o.localBounds(x0, y0, x1, y1)) return o.localToContent(0, 0);
    return o.localToContent((x0 + x1) / 2, (y0 + y1) / 2);
}

void Driver::nextFrame() {
    auto& loop = headless_->loop;
    // The next frame slot after now. The estimate may be off by one either way in floating
    // point; a slot at exactly now would not move the clock at all.
    std::uint64_t k = static_cast<std::uint64_t>(loop.now() * 60.0 / 1000.0) + 1;
    while (k > 1 && EventLoop::frameTime(k - 1) > loop.now()) --k;
    while (EventLoop::frameTime(k) <= loop.now()) ++k;
    loop.advanceTo(EventLoop::frameTime(k));
}

}  // namespace tizzo

#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/app.h"

namespace tizzo {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    HeadlessOptions platform;
    std::filesystem::path settingsFile;
    // Settings given on the command line; they win over the settings file.
    std::vector<std::pair<std::string, std::string>> settings;
    // The app is started by a tap on this notification: "extra" and alert text.
    std::optional<std::pair<std::string, std::string>> launchPush;
};

// Runs the real app on the headless platform and plays a script against it, one command a
// line. Each command prints exactly its documented line; a bad command throws DriverError.
class Driver {
public:
    using Args = std::vector<std::string>;
    // `rest` is the line after the command word, for commands that take free text.
    using Command = std::function<void(const Args& args, const std::string& rest)>;

    Driver(const DriverOptions& options, std::ostream& out);
    ~Driver();

    void addCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
    void runLine(const std::string& line);
    void runScript(std::istream& in);
    bool quitRequested() const { return headless_->device.quitRequested; }

    HeadlessPlatform& headless() { return *headless_; }
    App& app() { return *app_; }
    std::ostream& out() { return out_; }

    // The topmost object of that name; throws when there is none.
    std::shared_ptr<DisplayObject> object(const std::string& name, bool mustBeVisible) const;
    // The centre of an object's box, in content coordinates.
    Point centre(const DisplayObject& o) const;
    // Advances the clock to the next display frame.
    void nextFrame();

private:
    void registerCoreCommands();

    std::unique_ptr<HeadlessPlatform> headless_;
    std::unique_ptr<App> app_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
};

// Plain decimal without trailing zeros: 2, 0.5, -480, 16.667.
std::string formatNumber(double v);
double parseNumber(const std::string& s);

}  // namespace tizzo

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

#include "bot/bot_table.h"
#include "platform/headless/headless_platform.h"
#include "service/push_feed.h"
#include "shell/app.h"

namespace tizzo {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    HeadlessOptions platform;
    std::filesystem::path settingsFile;
    // The app is started by a tap on this notification: "extra" and alert text.
    std::optional<std::pair<std::string, std::string>> launchPush;
    // Settings given on the command line; they win over the settings file.
    std::vector<std::pair<std::string, std::string>> settings;
    // Pushes come from the service's feed, as on the desktop, with the device token kept in
    // the documents folder.
    bool pushFeed = false;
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
    // The app and its platform, for the player bot.
    BotTable table() { return {*headless_, *app_, out_}; }

    // The topmost object of that name; throws when there is none.
    std::shared_ptr<DisplayObject> object(const std::string& name, bool mustBeVisible) const;
    // The centre of an object's box, in content coordinates.
    Point centre(const DisplayObject& o) const;
    // Advances the clock to the next display frame.
    void nextFrame();

private:
    void registerCoreCommands();

    std::unique_ptr<HeadlessPlatform> headless_;
    std::unique_ptr<FeedPush> feedPush_;
    // The headless platform, with the feed in place of the scripted push when asked for.
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<App> app_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
};

// A finite number, the whole text of `s`; anything else (nan, inf, trailing junk) throws.
double parseNumber(const std::string& s);
// A finite number within [lo, hi]; `what` names it in the error.
double parseNumberIn(const std::string& s, double lo, double hi, const std::string& what);
// A whole number within [lo, hi].
int parseWhole(const std::string& s, int lo, int hi, const std::string& what);

}  // namespace tizzo

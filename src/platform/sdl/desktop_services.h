#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace tizzo {

// The app's folders on a Linux desktop: under $XDG_DATA_HOME (or ~/.local/share) and
// $XDG_CACHE_HOME (or ~/.cache), each in a folder of the app's own.
std::filesystem::path desktopDataDir();
std::filesystem::path desktopCacheDir();

class DesktopDevice : public Device {
public:
    // Starts a program from an argument vector; returns whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The device id is made once and kept in `idFile`.
    explicit DesktopDevice(std::filesystem::path idFile, Launcher launcher = {});
    ~DesktopDevice() override;

    std::string platformName() const override { return "Linux"; }
    std::string model() const override { return "Desktop"; }
    std::string deviceId() const override { return id_; }
    void quit() override { quitRequested_ = true; }
    // Only web addresses are opened: xdg-open would also run local files and read
    // anything starting with "-" as an option.
    void openUrl(const std::string& url) override;
    bool quitRequested() const { return quitRequested_; }
    // Collects the browsers started that have ended, so none is left a zombie; the window
    // calls it every frame.
    void reap();
    std::size_t children() const { return children_.size(); }

private:
    bool spawn(const std::vector<std::string>& argv);

    std::string id_;
    Launcher launcher_;
    bool quitRequested_ = false;
    std::vector<pid_t> children_;
};

bool isWebAddress(const std::string& url);

// Analytics written to a local log, one JSON object a line.
class LogAnalytics : public Analytics {
public:
    explicit LogAnalytics(std::filesystem::path logFile) : file_(std::move(logFile)) {}
    void start(const std::string& trackingId) override { trackingId_ = trackingId; }
    void send(const std::string& category, const std::string& action,
              const std::string& label) override;

private:
    std::filesystem::path file_;
    std::string trackingId_;
    bool warned_ = false;  // a log file it cannot write is said once
};

std::string jsonQuote(const std::string& utf8);

// Facebook is not offered on the desktop build; its buttons say so.
class InactiveFacebook : public Facebook {
public:
    void publishInstall(const std::string&) override {}
    void logout() override {}
    std::string unavailableReason() const override {
        return "Su questo computer l'accesso con Facebook non è disponibile.";
    }
};

}  // namespace tizzo

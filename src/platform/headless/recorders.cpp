/*
 * Stands in for a device's sound, alerts, analytics, push and Facebook plug-in, recording what the
 * app asks for and letting a script supply the answers. Sound needs no timers: a channel is busy
 * while its stored end time lies ahead of the loop's clock. Alerts wait in a queue until pressed,
 * and Facebook events go through the loop, so their listener runs after the call that caused them.
 * The takeNew() methods keep the full record and only move a mark past what they have handed out.
 */
#include "platform/headless/recorders.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace tizzo {

RecordingAudio::RecordingAudio(EventLoop& loop, DurationFn duration)
    : loop_(loop), duration_(std::move(duration)) {}

int RecordingAudio::load(const std::string& assetPath) {
    // Measured once, as a device decodes a whole sound when it loads it.
    double length = duration_ ? duration_(assetPath) : kDefaultLength;
    // A length of 0, as from a file holding nothing but an info frame, also falls back to the
    // default.
    sounds_.push_back({assetPath, length > 0 ? length : kDefaultLength});
    // The id is the new count, so ids start at 1 and 0 is free to mean no sound. Loading a path
    // twice gives two ids.
    return static_cast<int>(sounds_.size());
}

void RecordingAudio::play(int soundId, int channel, int loops) {
    if (soundId <= 0 || soundId > static_cast<int>(sounds_.size())) return;
    if (channel <= 0) channel = findFreeChannel();
    // With all channels busy the sound is dropped and not recorded.
    if (channel <= 0) return;
    const Sound& sound = sounds_[static_cast<std::size_t>(soundId - 1)];
    Channel& c = channels_[channel];
    c.path = sound.path;
    // `loops` counts the repeats after the first run: a 1000 ms sound with loops 2 ends 3000 ms
    // from now. A negative value plays until stop() or another play() on the channel.
    c.endsAt = loops < 0 ? std::numeric_limits<double>::infinity()
                         : loop_.now() + sound.length * (loops + 1);
    played_.push_back({loop_.now(), sound.path, channel, loops});
}

int RecordingAudio::findFreeChannel() {
    for (int ch = 1; ch <= kChannels; ++ch)
        if (!isPlaying(ch)) return ch;
    return 0;
}

double RecordingAudio::length(int soundId) const {
    if (soundId <= 0 || soundId > static_cast<int>(sounds_.size())) return 0;
    return sounds_[static_cast<std::size_t>(soundId - 1)].length;
}

void RecordingAudio::stop(int channel) {
    auto it = channels_.find(channel);
    // Only the end time changes; the entry stays, and with it the channel's volume.
    if (it != channels_.end()) it->second.endsAt = 0;
}

void RecordingAudio::setVolume(int channel, double volume) {
    // Creates the channel if needed, so a volume set before the first play() is kept for it.
    channels_[channel].volume = volume;
}

double RecordingAudio::volume(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 1.0 : it->second.volume;
}

bool RecordingAudio::isPlaying(int channel) const {
    auto it = channels_.find(channel);
    // The comparison is strict: at the very moment a sound ends, its channel is free.
    return it != channels_.end() && it->second.endsAt > loop_.now();
}

std::string RecordingAudio::playingOn(int channel) const {
    return isPlaying(channel) ? channels_.at(channel).path : "";
}

std::vector<RecordingAudio::Played> RecordingAudio::takeNew() {
    std::vector<Played> out(played_.begin() + static_cast<std::ptrdiff_t>(reported_),
                            played_.end());
    reported_ = played_.size();
    return out;
}

void RecordingAlerts::show(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons,
                           std::function<void(int)> onAnswer) {
    open_.push_back({title, message, buttons, std::move(onAnswer)});
}

bool RecordingAlerts::press(int n) {
    if (open_.empty()) return false;
    if (n < 1 || n > static_cast<int>(open_.front().buttons.size())) return false;
    // The alert leaves the queue before its answer runs, so a callback that shows or presses
    // another alert finds the queue already up to date.
    auto alert = std::move(open_.front());
    open_.pop_front();
    if (alert.onAnswer) alert.onAnswer(n);
    return true;
}

// The pointer leads into the queue, so use it before the next press; null when no title matches.
const RecordingAlerts::Alert* RecordingAlerts::titled(const std::string& title) const {
    for (const auto& a : open_)
        if (a.title == title) return &a;
    return nullptr;
}

bool RecordingAlerts::press(const std::string& title, int n) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->title != title) continue;
        // Only the first alert with the title is considered: a bad button number fails here even
        // if a later alert of the same title has that button.
        if (n < 1 || n > static_cast<int>(it->buttons.size())) return false;
        auto alert = std::move(*it);
        open_.erase(it);
        if (alert.onAnswer) alert.onAnswer(n);
        return true;
    }
    return false;
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::takeNew() {
    std::vector<Event> out(events_.begin() + static_cast<std::ptrdiff_t>(reported_), events_.end());
    reported_ = events_.size();
    return out;
}

PushEvent ScriptedPush::notification(const std::string& extra, const std::string& alert) const {
    PushEvent e;
    e.kind = PushEvent::Kind::Notification;
    e.alert = alert;
    if (device_.platformName() == "Android")
        e.data["extra"] = extra;
    else
        e.custom["extra"] = extra;
    return e;
}

void ScriptedPush::registered(const std::string& token) {
    PushEvent e;
    e.kind = PushEvent::Kind::Registration;
    e.token = token;
    raise(e);
}

}  // namespace tizzo

namespace tizzo {

void ScriptedFacebook::post(FacebookEvent e) {
    // The event is moved into the callback because the caller's copy is gone by the time it runs.
    // Its handle goes to pending_, so destroying this object drops whatever has not yet fired.
    TimerHandle t = loop_.after(0, [this, e = std::move(e)] { notify(e); });
    pending_ += t.release();
}

void ScriptedFacebook::logout() {
    ++logouts;
    token.reset();
}

void ScriptedFacebook::login(const std::vector<std::string>& permissions) {
    ++logins;
    lastPermissions = permissions;
    // An inactive plug-in counts the attempt but raises no event, not even a failure.
    if (!active) return;
    if (cancelNextLogin) {
        // The flag serves one login only, and it wins over a missing identity.
        cancelNextLogin = false;
        post({"session", "loginCancelled", false, ""});
        return;
    }
    if (!identity) {
        post({"session", "loginFailed", true, ""});
        return;
    }
    // A token already set is kept; otherwise identity "42" gets "token-42".
    if (!token) token = "token-" + identity->id;
    post({"session", "login", false, ""});
}

std::optional<std::string> ScriptedFacebook::answerFor(const std::string& path) const {
    // Raw answers come first, so a script can override "me" and "me/friends" or answer other
    // paths.
    if (auto it = rawAnswers.find(path); it != rawAnswers.end()) return it->second;
    if (path == "me" && identity) {
        nlohmann::json j{{"id", identity->id}, {"name", identity->name}};
        if (!identity->email.empty()) j["email"] = identity->email;
        return j.dump();
    }
    if (path == "me/friends") {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& f : friends) data.push_back({{"id", f.id}, {"name", f.name}});
        return nlohmann::json{{"data", data}}.dump();
    }
    return std::nullopt;
}

void ScriptedFacebook::request(const std::string& path, const std::string& method,
                               const std::map<std::string, std::string>& params) {
    // Parameters follow in key order, since they come from a map: "me GET a=1 b=2".
    std::string line = path + " " + method;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    requests.push_back(line);
    if (!active) return;
    // Without a token even a raw answer is withheld, and the request ends in the error event.
    auto answer = token ? answerFor(path) : std::nullopt;
    if (answer)
        post({"request", "", false, *answer});
    else
        post({"request", "", true, "{\"error\":\"no answer\"}"});
}

}  // namespace tizzo

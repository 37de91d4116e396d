/*
 * Adds the facebook command, with which a script sets up and inspects the scripted Facebook of the
 * headless platform. The first word picks the action and the word count is part of each match, so
 * a known action with the wrong number of words ends in the usage error. Setting actions print
 * nothing; state and requests only print.
 */
#include "driver/driver.h"

namespace tizzo {

namespace {

// The text after the first `n` words of the line.
std::string after(const Driver::Args& a, const std::string& rest, std::size_t n) {
    std::size_t at = 0;
    // Each search starts where the previous word ended, so a repeated word is not matched twice.
    // For "friend 7 Ann Lee" and n = 2, at goes to 6, then 8, and the result is "Ann Lee" with its
    // inner spacing kept.
    for (std::size_t i = 0; i < n && i < a.size(); ++i) at = rest.find(a[i], at) + a[i].size();
    std::string t = rest.substr(std::min(at, rest.size()));
    if (auto b = t.find_first_not_of(" \t"); b != std::string::npos) return t.substr(b);
    return "";
}

bool parseFlag(const std::string& s) {
    if (s == "true" || s == "on") return true;
    if (s == "false" || s == "off") return false;
    throw DriverError("expected true or false: " + s);
}

}  // namespace

void registerFacebookCommands(Driver& d) {
    d.addCommand("facebook", [&d](const Driver::Args& a, const std::string& rest) {
        auto& fb = d.headless().facebook;
        const std::string what = a.empty() ? "" : a[0];
        if (what == "active" && a.size() == 2) {
            fb.active = parseFlag(a[1]);
        } else if (what == "token" && a.size() == 2) {
            if (a[1] == "none")
                fb.token.reset();
            else
                fb.token = a[1];
        } else if (what == "identity" && a.size() == 2 && a[1] == "none") {
            fb.identity.reset();
        } else if (what == "identity" && a.size() >= 4) {
            // A "-" stands for an empty email, since a blank one could not be told from a missing
            // word.
            fb.identity =
                ScriptedFacebook::Identity{a[1], a[2] == "-" ? "" : a[2], after(a, rest, 3)};
        } else if (what == "cancel" && a.size() == 1) {
            fb.cancelNextLogin = true;
        } else if (what == "friend" && a.size() >= 3) {
            // Friends are appended, so giving the same ID twice leaves two entries.
            fb.friends.push_back({a[1], after(a, rest, 2)});
        } else if (what == "friends" && a.size() == 2 && a[1] == "none") {
            fb.friends.clear();
        } else if (what == "answer" && a.size() >= 2) {
            // A second answer for the same path replaces the first; without text the answer is
            // empty.
            fb.rawAnswers[a[1]] = after(a, rest, 2);
        } else if (what == "state" && a.size() == 1) {
            d.out() << "facebook active=" << (fb.active ? "true" : "false")
                    << " token=" << fb.token.value_or("none") << " logins=" << fb.logins
                    << " logouts=" << fb.logouts << " requests=" << fb.requests.size() << '\n';
        } else if (what == "requests" && a.size() == 1) {
            // The list is not cleared, so each call prints it from the start.
            for (const auto& r : fb.requests) d.out() << "request " << r << '\n';
        } else {
            throw DriverError(
                "usage: facebook active true|false | token TOKEN|none | identity ID EMAIL|- "
                "NAME | identity none | cancel | friend ID NAME | friends none | answer PATH "
                "TEXT | state | requests");
        }
    });
}

}  // namespace tizzo

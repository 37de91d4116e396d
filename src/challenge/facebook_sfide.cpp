/*
 * Drives a chain of Facebook and service calls in which one answer starts the next step. Both
 * entry points ask for the friends at once when there is a token and otherwise start a login;
 * Facebook's events come back through fbconnect_sfide. After a login from the button, the user's
 * own profile is fetched, its id goes to the service, and an accepted link leads to the friends
 * request. The friends' answer is reduced to ids and names, checked by the service and handed to
 * the page's callback.
 */
#include "challenge/facebook_sfide.h"

#include <nlohmann/json.hpp>

#include "leaderboard/errore_rete.h"
#include "shell/app.h"
#include "shell/facebook_assente.h"

namespace tizzo {

namespace {

const std::vector<std::string> kPermessi = {"user_friends", "email"};

// A JSON value as the text the service expects: strings as they are, numbers as written.
std::string testo(const nlohmann::json& v) {
    // dump() would put quotes round a string, so strings are taken out directly. The number 42
    // gives 42; null, which a missing key also yields below, gives empty text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

std::optional<nlohmann::json> oggetto(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

std::optional<std::vector<AmicoDaControllare>> amiciDaGraph(const std::string& text) {
    auto j = oggetto(text);
    if (!j) return std::nullopt;
    auto summary = j->find("summary");
    if (summary == j->end() || !summary->is_object()) return std::nullopt;
    auto count = summary->find("total_count");
    if (count == summary->end() || !count->is_number() || !(count->get<double>() > 0))
        return std::nullopt;
    // From here on the result is a list, perhaps an empty one: a missing `data` array or entries
    // that are not objects do not reject the answer.
    std::vector<AmicoDaControllare> amici;
    auto data = j->find("data");
    if (data != j->end() && data->is_array())
        for (const auto& e : *data)
            if (e.is_object())
                amici.push_back({testo(e.value("id", nlohmann::json())),
                                 testo(e.value("name", nlohmann::json()))});
    return amici;
}

FacebookSfide::FacebookSfide(App& app, std::function<void()> svuotaAmici,
                             std::function<void(const EsitoServizio&)> amiciTrovati)
    : app_(app), svuotaAmici_(std::move(svuotaAmici)), amiciTrovati_(std::move(amiciTrovati)) {}

void FacebookSfide::avvia() {
    auto& fb = app_.platform.facebook;
    ascolto_ = fb.setListener([this](const FacebookEvent& e) { fbconnect_sfide(e); });
    if (!app_.stato.loggato_with_fb || !fb.isActive()) return;
    if (fb.currentAccessToken()) {
        fb.request("me/friends", "GET", {});
    } else {
        contaLoginFb_ = 2;
        fb.login(kPermessi);
    }
}

void FacebookSfide::tocco() {
    auto& fb = app_.platform.facebook;
    if (facebookAssente(app_)) return;
    if (fb.currentAccessToken()) {
        fb.request("me/friends", "GET", {});
    } else {
        contaLoginFb_ = 1;
        fb.login(kPermessi);
    }
}

void FacebookSfide::fbconnect_sfide(const FacebookEvent& e) {
    auto& fb = app_.platform.facebook;
    // This runs for a profile answer too: the page's list is emptied, but without a `summary` no
    // friend check follows.
    if (!e.response.empty()) {
        svuotaAmici_();
        if (auto amici = amiciDaGraph(e.response)) checkuserfb(*amici);
    }
    if (e.type == "session" && e.phase == "login") {
        // The button sets 1, so its login event counts 2 and asks for the profile. From 0 the
        // count reaches 1 and logs in once more; from the 2 set in avvia it reaches 3 and neither
        // branch runs.
        ++contaLoginFb_;
        if (contaLoginFb_ == 1)
            fb.login(kPermessi);
        else if (contaLoginFb_ == 2)
            fb.request("me", "GET", {});
    }
    if (e.type == "request" && !e.isError) {
        auto j = oggetto(e.response);
        if (j && j->contains("id")) {
            std::map<std::string, std::string> me;
            for (const auto& [k, v] : j->items()) me[k] = testo(v);
            app_.stato.facebook_me = me;
            updatefb(me["id"]);
        }
    }
}

void FacebookSfide::updatefb(const std::string& facebookId) {
    auto& st = app_.stato;
    richieste_ += app_.servizio.chiama(
        "servizio_updatefb.aspx",
        {st.user_mail, st.user_nick, facebookId,
         app_.platform.facebook.currentAccessToken().value_or("")},
        [this](const EsitoServizio& e) {
            if (!e.trasportoOk) return erroreRete(app_);
            if (e.successo()) {
                app_.stato.loggato_with_fb = true;
                app_.writeFile("loggato_with_fb.txt", "true");
                app_.platform.facebook.request("me/friends", "GET", {});
            } else {
                app_.platform.alerts.show(
                    "Utente facebook gia utilizzato",
                    "Questo utente facebook è gia assiocato ad un altro acount Tizzo Fumaro",
                    {"OK"}, [](int) {});
                app_.platform.facebook.logout();
            }
        });
}

void FacebookSfide::checkuserfb(const std::vector<AmicoDaControllare>& amici) {
    richieste_ += app_.servizio.checkUserFb(amici, [this](const EsitoServizio& e) {
        if (!e.trasportoOk) return erroreRete(app_);
        amiciTrovati_(e);
    });
}

}  // namespace tizzo

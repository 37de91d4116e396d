/*
 * Registers the device for push messages and handles those that arrive while the app runs as well
 * as the one that launched it. installaListener feeds onPush, which stores a token or hands the
 * message to riceviNotifica; gestisciLancio joins at that same point. riceviNotifica updates the
 * shared app state, sends an app event and slides a banner in, which creaBanner must have built
 * beforehand.
 */
#include "shell/online/notifiche.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kBannerTextSize = 26;
constexpr double kSlideMs = 400;
constexpr double kExitDelayMs = 2000;

bool isAndroidLike(const std::string& platform) {
    // The desktops register by themselves, as Android does; the Linux desktop is treated as
    // the Windows one.
    return platform == "Android" || platform == "Win" || platform == "Linux";
}

}  // namespace

Notifications::Notifications(App& app) : app_(app) {}

void Notifications::creaBanner() {
    auto& st = app_.stato;
    banner_ = app_.stage.newGroup("bannerNotifica");
    qv_util::inserisciImg(app_, *banner_, "image/home_notifica.png", st.middleX, 0, "bannerSfondo");
    // The black copy goes in first, 2 units right of and below the white text, as its shadow.
    ombra_ = qv_util::testoSingolaRiga(app_, "", st.font, st.middleX, 28, Colour{0, 0, 0, 1},
                                       "center", kBannerTextSize);
    ombra_->name = "bannerOmbra";
    banner_->insert(ombra_);
    testo_ = qv_util::testoSingolaRiga(app_, "", st.font, st.middleX - 2, 26, Colour{1, 1, 1, 1},
                                       "center", kBannerTextSize);
    testo_->name = "bannerTesto";
    banner_->insert(testo_);
    banner_->y = kBannerRestY;
}

void Notifications::registraPush() {
    auto& st = app_.stato;
    auto& device = app_.platform.device;
    const std::string platform = device.platformName();
    if (isAndroidLike(platform)) {
        // The platform registers with the app's push project and reports the token.
        st.udid = device.deviceId() + "QTL";
    } else if (platform == "Mac OS X") {
        // On this platform the identifier stays empty and no registration is requested.
        st.udid.clear();
    } else {
        st.udid = device.deviceId();
        // A token known at once stands until the registration event brings the real one.
        std::string token = app_.platform.push.registerForRemote();
        if (!token.empty()) st.deviceToken = token;
    }
}

void Notifications::installaListener() {
    listener_ = app_.platform.push.listen([this](const PushEvent& e) { onPush(e); });
}

void Notifications::gestisciLancio() {
    if (auto launch = app_.platform.push.launchNotification())
        if (launch->kind == PushEvent::Kind::Notification) riceviNotifica(*launch);
}

void Notifications::onPush(const PushEvent& e) {
    auto& st = app_.stato;
    if (e.kind == PushEvent::Kind::Registration) {
        st.deviceToken = e.token;
        // Type 3 is for Android alone; Windows and Linux get 1, although registraPush groups them
        // with Android.
        st.deviceType = app_.platform.device.platformName() == "Android" ? 3 : 1;
        return;
    }
    riceviNotifica(e);
}

// A message without the key gives an empty string; riceviNotifica then still sends the event and
// shows the banner but leaves the counter alone.
std::string Notifications::extraOf(const PushEvent& e) const {
    const auto& where = app_.platform.device.platformName() == "Android" ? e.data : e.custom;
    auto it = where.find("extra");
    return it == where.end() ? std::string() : it->second;
}

void Notifications::riceviNotifica(const PushEvent& e) {
    auto& st = app_.stato;
    // 1.
    const std::string extra = extraOf(e);
    // 2.
    if (extra == "1" || extra == "2" || extra == "3") {
        // Connectivity reads primaPagina when the first contest answer arrives, and uses it only
        // if no contest is active, so a message handled after that no longer changes the opening
        // page.
        st.primaPagina = "sfida";
        ++st.notifiche;
        app_.writeFile("notifiche.txt", st.notifiche);
    }
    // 3.
    app_.loop.dispatchAppEvent("receiveNotification", {{"type", extra}});
    // 4.
    creaNotifica(e.alert);
    // 5.
    app_.platform.push.cancelAll();
}

void Notifications::creaNotifica(const std::string& text) {
    // Until creaBanner has run, a message makes no sound either.
    if (!banner_) return;
    app_.sounds.playAudio(4);
    banner_->toFront();
    const std::string shown = qv_util::CodificaUTF8(text);
    ombra_->setText(shown);
    testo_->setText(shown);
    banner_->y = kBannerRestY;
    // A later notification slides in again but leaves the earlier exit where it was.
    TweenParams in;
    in.props = {{"y", kBannerShownY}};
    in.delay = 1;
    in.time = kSlideMs;
    in.transition = easing::inOutQuad;
    in.group = "animGroup";
    app_.ctrans.to(banner_, in);
    TweenParams out = in;
    out.props = {{"y", kBannerRestY}};
    // Both delays count from now: the slide in ends at about 401 ms and the exit starts at 2000,
    // so the banner rests in view for some 1.6 seconds.
    out.delay = kExitDelayMs;
    app_.ctrans.to(banner_, out);
    if (banner_->parent() != app_.bannerLayer.get()) app_.bannerLayer->insert(banner_);
}

}  // namespace tizzo

#include "shell/app.h"

#include "platform/log.h"
#include "shell/plain_values.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

const char* const kProfileFiles[] = {
    "id.txt",
    "nick.txt",
    "mail.txt",
    "codice.txt",
    "tipologin.txt",
    "codicecontest.txt",
    "loggato_with_fb.txt",
    "loggato_with_tw.txt",
    "notifiche.txt",
};

// Each profile file holds one short value; a bigger file is damage and counts as absent.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;

}  // namespace

App::App(Platform& p)
    : platform(p),
      loop(p.loop),
      stage(p.stage),
      ctrans(p.loop),
      sounds(p.loop, p.audio, ctrans),
      pages(*this),
      servizio(p, [this] { return stato.link_servizi; }),
      notifications(*this),
      connectivity(*this),
      replayCheck(*this) {}

std::pair<bool, std::string> App::readFile(const std::string& name) const {
    auto content = platform.files.readDocument(name, kMaxProfileBytes);
    if (!content || content->empty()) return {false, content.value_or("")};
    return {true, *content};
}

void App::writeFile(const std::string& name, const std::string& text) const {
    // The app carries on when a write fails: the profile is then only kept in memory.
    platform.files.writeDocument(name, text);
}

void App::deleteFile(const std::string& name) const {
    platform.files.deleteDocument(name);
}

void App::logoutApp() {
    stato.user_id.clear();
    stato.user_nick.clear();
    stato.user_mail.clear();
    stato.user_codice.clear();
    stato.tipoLogin.clear();
    stato.loggato_with_fb = false;
    stato.loggato_with_tw = false;
    for (const char* f : kProfileFiles) deleteFile(f);
    stato.loggato = false;
    facebookLogout();
}

void App::analyticsFC(const std::string& category, const std::string& action,
                      const std::string& label) {
    platform.analytics.send(category, action, label);
}

void App::calcolaLayout() {
    const double w = stage.width(), h = stage.height();
    stato.middleX = w / 2;
    stato.middleY = h / 2;
    // The backend reports the part of the content area the screen shows (even zoom).
    double visible = w;
    try {
        visible = std::stod(platform.settings.get("visible_width", "1316"));
    } catch (const std::exception&) {
        visible = w;
    }
    if (!(visible > 0 && visible <= w)) visible = w;
    stato.leftX = (w - visible) / 2;
    stato.rightX = w - stato.leftX;
}

void App::scegliFont() {
    const std::string plat = platform.device.platformName();
    bool windows = plat == "Win";
    if (plat == "Android" || windows || stato.model == "iPhone")
        stato.fontsize = 20;
    else
        stato.fontsize = 40;
    stato.font = windows ? "ROCKWELL" : "Rockwell";
}

void App::ripristinaProfilo() {
    stato.user_livello = 1;
    // The account id and the count are numbers the web service and the app wrote; other
    // content is a damaged file, and signs nobody in.
    auto [idLetto, testoId] = readFile("id.txt");
    const auto id = idLetto ? plainId(testoId) : std::nullopt;
    if (idLetto && !id) logNote("id.txt does not hold an account number; nobody is signed in");
    const bool hasId = id.has_value();
    if (hasId) {
        stato.user_id = *id;
        getLivello();
    }
    auto text = [this](const char* file, std::string& field) {
        auto [ok, v] = readFile(file);
        if (ok) field = v;
    };
    auto flag = [this](const char* file, bool& field) {
        auto [ok, v] = readFile(file);
        if (ok) field = v == "true";
    };
    text("nick.txt", stato.user_nick);
    text("mail.txt", stato.user_mail);
    text("codice.txt", stato.user_codice);
    text("tipologin.txt", stato.tipoLogin);
    if (auto [ok, v] = readFile("notifiche.txt"); ok) {
        if (auto n = plainCount(v))
            stato.notifiche = *n;
        else
            logNote("notifiche.txt does not hold a count; taken as absent");
    }
    flag("loggato_with_fb.txt", stato.loggato_with_fb);
    flag("loggato_with_tw.txt", stato.loggato_with_tw);
    flag("codicecontest.txt", stato.codiceContest);
    if (hasId) stato.loggato = true;
}

void App::avvio() {
    // The order matters: the layout before any object is placed, the fonts and sounds before
    // the pop-ups that use them, the profile before what reads it (the Facebook install, the
    // push registration), the push listener before the launch notification is handled, and
    // the connectivity check last, once there is a page to go to.
    // Start values (the record's defaults) and the settings.
    stato = StatoGlobale{};
    stato.link_servizi = platform.settings.get("link_servizi");
    stato.fbAppId = platform.settings.get("fbAppId");
    stato.model = platform.device.model();
    fc_fine_help_avanti = [] {};
    noPausa();
    calcolaLayout();
    stato.paginaAperta = "home";
    bannerLayer = stage.newGroup("bannerLayer");
    stage.root().insert(bannerLayer);
    platform.analytics.start(platform.settings.get("analytics_id"));
    // A profile kept by an older version is dropped once.
    if (!readFile("vers_sfide.txt").first) {
        logoutApp();
        writeFile("vers_sfide.txt", "True");
    }
    scegliFont();
    sounds.loadAudio();
    creaPopHelp();
    pages.creaPopUpEsci();
    pages.installaTastoBack();
    ripristinaProfilo();
    if (stato.loggato_with_fb) facebookPublishInstall();
    pages.creaOggettiStacco();
    notifications.creaBanner();
    notifications.registraPush();
    notifications.installaListener();
    notifications.gestisciLancio();
    checkRete(true);
}

void App::creaPopHelp() {
    help = std::make_unique<HelpCarousel>(*this);
    popUpHelp = help->popUpHelp();
}

void App::apriPopHelp() {
    if (help) help->apriPopHelp();
}

void App::chiudiPopHelp() {
    if (help) help->chiudiPopHelp();
}

void App::facebookLogout() {
    platform.facebook.logout();
}
void App::facebookPublishInstall() {
    platform.facebook.publishInstall(stato.fbAppId);
}

}  // namespace tizzo

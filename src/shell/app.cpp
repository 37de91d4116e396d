#include "shell/app.h"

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
      connectivity(*this) {}

std::pair<bool, std::string> App::readFile(const std::string& name) const {
    auto content = platform.files.readDocument(name);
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
    auto [hasId, id] = readFile("id.txt");
    if (hasId) {
        stato.user_id = id;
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
        try {
            stato.notifiche = std::stoi(v);
        } catch (...) {
            // A count that is not a number counts as absent.
        }
    }
    flag("loggato_with_fb.txt", stato.loggato_with_fb);
    flag("loggato_with_tw.txt", stato.loggato_with_tw);
    flag("codicecontest.txt", stato.codiceContest);
    if (hasId) stato.loggato = true;
}

void App::avvio() {
    // 3. Start values (the record's defaults) and the settings.
    stato = StatoGlobale{};
    stato.link_servizi = platform.settings.get("link_servizi");
    stato.fbAppId = platform.settings.get("fbAppId");
    stato.model = platform.device.model();
    // 4.
    fc_fine_help_avanti = [] {};
    noPausa();
    // 5.
    calcolaLayout();
    // 7.
    stato.paginaAperta = "home";
    bannerLayer = stage.newGroup("bannerLayer");
    stage.root().insert(bannerLayer);
    // 8.
    platform.analytics.start(platform.settings.get("analytics_id"));
    // 9. A profile kept by an older version is dropped once.
    if (!readFile("vers_sfide.txt").first) {
        logoutApp();
        writeFile("vers_sfide.txt", "True");
    }
    // 10.-12.
    scegliFont();
    sounds.loadAudio();
    creaPopHelp();
    pages.creaPopUpEsci();
    pages.installaTastoBack();
    // 13.
    ripristinaProfilo();
    // 14.
    if (stato.loggato_with_fb) facebookPublishInstall();
    // 15.-16.
    pages.creaOggettiStacco();
    notifications.creaBanner();
    notifications.registraPush();
    notifications.installaListener();
    // 17.
    notifications.gestisciLancio();
    // 18.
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

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pagine.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"
#include "support/app_fixture.h"

namespace tizzo::testing {

// An Http whose answers a test writes: each request is recorded, and the answer chosen by
// `rispondi` (nothing: a transport failure) arrives `ritardoMs` later on the event thread,
// unless the request's handle was dropped first.
class HttpScriptato : public Http {
public:
    explicit HttpScriptato(EventLoop& loop) : loop_(loop) {}

    std::function<std::optional<std::string>(const HttpRequest&)> rispondi =
        [](const HttpRequest&) { return std::nullopt; };
    double ritardoMs = 0;
    std::vector<HttpRequest> richieste;
    int consegnate = 0;
    std::vector<std::string> indirizziConsegnati;  // the answers that reached their caller

    // The shell's own calls (connectivity, contest, level, score) go here when set: recorded
    // with their decoded values, never answered, so start-up raises no warning over the page
    // under test.
    std::vector<std::pair<std::string, std::vector<std::string>>>* chiamateShell = nullptr;

    Handle send(HttpRequest request, std::function<void(const HttpResult&)> done) override {
        if (chiamateShell && registraChiamataShell(request.url)) return Handle();
        richieste.push_back(request);
        auto corpo = rispondi(request);
        auto timer = std::make_shared<TimerHandle>(
            loop_.after(ritardoMs, [this, corpo, url = request.url, done = std::move(done)] {
                HttpResult r;
                r.transportOk = corpo.has_value();
                r.status = corpo ? 200 : 0;
                if (corpo) r.body = *corpo;
                ++consegnate;
                indirizziConsegnati.push_back(url);
                done(r);
            }));
        return Handle([timer] { timer->cancel(); });
    }

    // The requests whose address contains `parte`.
    std::vector<std::string> indirizzi(const std::string& parte) const {
        std::vector<std::string> out;
        for (const auto& r : richieste)
            if (r.url.find(parte) != std::string::npos) out.push_back(r.url);
        return out;
    }

private:
    static std::string decodifica(const std::string& v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '+')
                out += ' ';
            else if (v[i] == '%' && i + 2 < v.size()) {
                out += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else
                out += v[i];
        }
        return out;
    }
    bool registraChiamataShell(const std::string& url) {
        static const char* const kShell[] = {"test_online.html", "servizio_getconcorsoattivo.aspx",
                                             "servizio_getlivello.aspx",
                                             "servizio_setpunteggio_v3.aspx"};
        const auto inizio = url.find("rovenza/");
        if (inizio == std::string::npos) return false;
        const auto q = url.find('?', inizio);
        const std::string endpoint =
            url.substr(inizio + 8, q == std::string::npos ? q : q - inizio - 8);
        bool shell = false;
        for (const char* e : kShell) shell = shell || endpoint == e;
        if (!shell) return false;
        std::vector<std::string> valori;
        if (q != std::string::npos) {
            std::size_t pos = q + 1;
            while (pos <= url.size()) {
                auto amp = url.find('&', pos);
                if (amp == std::string::npos) amp = url.size();
                const std::string coppia = url.substr(pos, amp - pos);
                const auto uguale = coppia.find('=');
                valori.push_back(
                    decodifica(uguale == std::string::npos ? "" : coppia.substr(uguale + 1)));
                pos = amp + 1;
            }
        }
        chiamateShell->emplace_back(endpoint, std::move(valori));
        return true;
    }

    EventLoop& loop_;
};

// The whole app on the headless platform, talking to a scripted service.
struct ServiceWorld {
    TempDir docs, temp;
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<HttpScriptato> http;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<App> app;

    explicit ServiceWorld(std::uint64_t seed = 1) {
        HeadlessOptions o;
        o.assets = TIZZO_ASSET_DIR;
        o.documents = docs.path();
        o.temporary = temp.path();
        o.seed = seed;
        hp = std::make_unique<HeadlessPlatform>(o);
        http = std::make_unique<HttpScriptato>(hp->loop);
        Platform& p = hp->platform();
        platform = std::make_unique<Platform>(
            Platform{p.loop, p.stage, p.assets, p.audio, p.files, p.alerts, p.settings, p.analytics,
                     p.device, p.facebook, p.random, *http, p.push, p.textFields});
    }
    // The shell's own calls (connectivity, contest, level, score): recorded, never answered,
    // so start-up raises no warning over the page under test.
    std::vector<std::pair<std::string, std::vector<std::string>>> chiamateShell;

    App& start() {
        app = std::make_unique<App>(*platform);
        registraPagine(*app);
        http->chiamateShell = &chiamateShell;
        hp->loop.runEvent([this] { app->avvio(); });
        app->stato.link_servizi = "http://127.0.0.1:9/";
        return *app;
    }
    void run(const std::function<void()>& fn) { hp->loop.runEvent(fn); }
    void advanceBy(double ms) { hp->loop.advanceBy(ms); }
    // Opens a page through the wipe and waits until it is built.
    void goTo(const std::string& page) {
        run([&] { app->pages.cambioSchermata(page); });
        advanceBy(2200);
    }
    void tap(const std::string& name) {
        auto o = app->stage.find(name, true);
        ASSERT_TRUE(o) << name;
        auto c = o->localToContent(0, 0);
        hp->stage.touch(TouchPhase::Began, c.x, c.y);
        hp->stage.touch(TouchPhase::Ended, c.x, c.y);
    }
    std::shared_ptr<DisplayObject> find(const std::string& name) {
        return app->stage.find(name, true);
    }
};

}  // namespace tizzo::testing

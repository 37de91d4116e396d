#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/http_sink.h"
#include "support/app_fixture.h"

namespace tizzo::testing {

// HTTP answered by the test on the virtual clock: each request gets the answer of `rispondi`
// (no value: a transport failure) `latenza` ms after it was sent.
class ScriptedHttp : public Http {
public:
    struct Inviata {
        double t;
        HttpRequest richiesta;
    };
    using Risponditore = std::function<std::optional<std::string>(const HttpRequest&)>;

    explicit ScriptedHttp(EventLoop& loop) : loop_(loop) {}

    Handle send(HttpRequest request, std::function<void(const HttpResult&)> done) override {
        inviate.push_back({loop_.now(), request});
        std::optional<std::string> body = rispondi ? rispondi(request) : std::nullopt;
        const double ms = latenzaDi ? latenzaDi(request) : latenza;
        auto timer = std::make_shared<TimerHandle>(
            loop_.after(ms, [this, request, body, done = std::move(done)] {
                HttpResult r;
                r.transportOk = body.has_value();
                r.status = body ? 200 : 0;
                r.body = body.value_or("");
                if (!body) r.error = "scripted failure";
                // Pictures and answer files land in their folders, as over the network.
                if (body && files && !storeHttpBody(*files, request, r)) r.transportOk = false;
                done(r);
            }));
        return Handle([timer] { timer->cancel(); });
    }

    // Addresses sent since the last call, without the base, with their times.
    std::vector<std::string> nuove(const std::string& base) {
        std::vector<std::string> out;
        for (; letto_ < inviate.size(); ++letto_) {
            std::string url = inviate[letto_].richiesta.url;
            if (url.rfind(base, 0) == 0) url.erase(0, base.size());
            char t[32];
            std::snprintf(t, sizeof t, "t=%g ", inviate[letto_].t);
            out.push_back(t + url);
        }
        return out;
    }
    std::size_t conta(const std::string& part) const {
        std::size_t n = 0;
        for (auto& s : inviate)
            if (s.richiesta.url.find(part) != std::string::npos) ++n;
        return n;
    }

    Risponditore rispondi;
    double latenza = 50;
    // The latency of one request, when set; else `latenza`.
    std::function<double(const HttpRequest&)> latenzaDi;
    // Where file sinks are written; none when null.
    const Files* files = nullptr;
    std::vector<Inviata> inviate;

private:
    EventLoop& loop_;
    std::size_t letto_ = 0;
};

// Answers by the endpoint the address names; an endpoint without an answer fails.
struct ServizioFinto {
    std::map<std::string, std::optional<std::string>> risposte;
    ScriptedHttp::Risponditore risponditore() {
        return [this](const HttpRequest& r) -> std::optional<std::string> {
            for (auto& [endpoint, body] : risposte)
                if (r.url.find("rovenza/" + endpoint) != std::string::npos) return body;
            return std::nullopt;
        };
    }
};

inline const char* const kBase = "http://stub.test/";

// The whole app over a scripted service.
struct OnlineWorld {
    AppWorld w;
    ScriptedHttp http;
    ServizioFinto servizio;
    Platform platform;
    std::unique_ptr<App> app;

    explicit OnlineWorld(const std::string& platformName = "Android")
        : w(1, "Headless", platformName),
          http(w.hp->loop),
          platform{w.hp->loop,   w.hp->stage,    w.hp->assets,    w.hp->audio,     w.hp->files,
                   w.hp->alerts, w.hp->settings, w.hp->analytics, w.hp->device,    w.hp->facebook,
                   w.hp->random, http,           w.hp->push,      w.hp->textFields} {
        w.hp->settings.set("link_servizi", kBase);
        w.hp->settings.set("score_suffix", "AB12cd34");
        w.preset("vers_sfide.txt", "True");
        http.rispondi = servizio.risponditore();
    }
    void rispondi(const std::string& endpoint, std::optional<std::string> body) {
        servizio.risposte[endpoint] = std::move(body);
    }
    App& start() {
        app = std::make_unique<App>(platform);
        registraPagine(*app);
        w.hp->loop.runEvent([this] { app->avvio(); });
        return *app;
    }
    void a(double t) { w.hp->loop.advanceTo(t); }
    void esegui(const std::function<void()>& fn) { w.hp->loop.runEvent(fn); }
    std::vector<std::string> nuove() { return http.nuove(kBase); }
    RecordingAlerts& alerts() { return w.hp->alerts; }
};

inline std::string risposta(const std::vector<std::string>& figli) {
    std::string s = "<?xml version=\"1.0\"?><risposta>";
    for (auto& f : figli) s += f.empty() ? "<v/>" : "<v>" + f + "</v>";
    return s + "</risposta>";
}

}  // namespace tizzo::testing

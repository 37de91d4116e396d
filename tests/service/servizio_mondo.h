#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "service/servizio.h"
#include "support/app_fixture.h"
#include "support/stub_server.h"

namespace tizzo::testing {

// The service client on the headless platform, talking to a stub server on loopback.
struct ServizioMondo {
    TempDir docs, temp;
    StubServer server;
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<Servizio> servizio;
    std::string base = server.base();

    explicit ServizioMondo(double latencyMs = HeadlessHttp::kDefaultLatencyMs,
                           bool offline = false) {
        HeadlessOptions o;
        o.documents = docs.path();
        o.temporary = temp.path();
        o.latencyMs = latencyMs;
        o.offline = offline;
        hp = std::make_unique<HeadlessPlatform>(o);
        hp->settings.set("account_site", "http://account.example/");
        // The stub's listen queue holds 5 connections; more at once wait a SYN retry (1 s).
        hp->settings.set("http_max_in_flight", "4");
        servizio = std::make_unique<Servizio>(hp->platform(), [this] { return base; });
    }
    // Advances the virtual clock until every request has been delivered.
    void settle() {
        while (hp->http.inFlight() > 0)
            hp->loop.advanceTo(std::max(hp->http.nextDue(), hp->loop.now()));
    }
};

}  // namespace tizzo::testing

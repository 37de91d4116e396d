/*
 * Measures the two ends of a service call without a network: parsing an XML answer and building a
 * request address. Inputs are made before the timed loops, so only the library calls are timed.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "service/catalogo_servizi.h"
#include "service/risposta_servizio.h"

namespace {

// A coupon list as the service sends it: the flag, the clock and 30 records of ten fields.
std::string couponAnswer() {
    std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<risposta><ok>True</ok>"
        "<ora>1766550000</ora><lista>";
    for (int i = 0; i < 30; ++i) {
        body += "<c>";
        // Every field holds a named and a numeric entity, so the parser has 600 of them to decode
        // in the 300 fields.
        for (int f = 1; f <= 10; ++f)
            body +=
                "<f>campo " + std::to_string(f) + " &amp; caff&#232; " + std::to_string(i) + "</f>";
        body += "</c>";
    }
    return body + "</lista></risposta>";
}

void BM_ParseCouponList(benchmark::State& state) {
    const std::string body = couponAnswer();
    for (auto _ : state) benchmark::DoNotOptimize(tizzo::parseRisposta(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseCouponList);

void BM_LoginAddress(benchmark::State& state) {
    const tizzo::VoceServizio* voce = tizzo::voceServizio("servizio_login_sfide.aspx");
    // The space and the ampersand are characters that need escaping in an address, and the last
    // value is empty.
    const std::vector<std::string> values = {
        "mario.rossi@example.it", "Mario Rossi&co", "1", "1", "0", "a1b2c3d4e5f6", "3", ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tizzo::indirizzoRichiesta("https://servizi.example/", *voce, values));
}
BENCHMARK(BM_LoginAddress);

}  // namespace

/*
 * Formats the time left of a coupon: 3661 seconds give "01:01:01", and 100 hours give "100:00:00".
 */
#include "promo/formatta_tempo.h"

namespace tizzo {

namespace {

std::string due(long long v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

std::string testoCountdown(long long tempo, long long hours) {
    const long long remaining = hours * 3600 - tempo;
    if (remaining <= 0) return {};
    return due(remaining / 3600) + ":" + due(remaining / 60 % 60) + ":" + due(remaining % 60);
}

}  // namespace tizzo

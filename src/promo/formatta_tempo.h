#pragma once

#include <string>

namespace tizzo {

// The countdown of a coupon valid `hours` hours, `tempo` seconds after its activation:
// "hh:mm:ss" (hours not capped) while time is left, "" once it is over (the caller shows
// "Scaduto").
std::string testoCountdown(long long tempo, long long hours);

inline constexpr const char* kScaduto = "Scaduto";

}  // namespace tizzo

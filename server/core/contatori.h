#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace tizzo::server {

// Counted events that would flood the log if written one by one (refusals by a rate limit,
// connections refused, failed challenge handles). The server writes one line per interval
// with what happened in it, and one more when it stops.
class Contatori {
public:
    void conta(std::string_view nome, std::uint64_t quanti = 1);
    // "closesfida unknown handle 3, rate limit login 120" for the counts since the last
    // call (names in order), and they start again from zero; empty when nothing happened.
    std::string rapporto();

private:
    std::mutex m_;
    std::map<std::string, std::uint64_t, std::less<>> conti_;
};

}  // namespace tizzo::server

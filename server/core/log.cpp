#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace tizzo::server {

void logRiga(std::string_view riga) {
    static std::mutex m;
    std::string s(riga);
    s += '\n';
    std::lock_guard lock(m);
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tizzo::server

#include "core/log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace tizzo::server {

void logRiga(std::string_view riga) {
    // One write(2) per line and no lock: the kernel keeps a single write whole on a pipe
    // (up to PIPE_BUF) and on a file, so threads logging at once never interleave and never
    // wait for each other. stderr is unbuffered, so nothing of stdio's is bypassed.
    std::string s;
    s.reserve(riga.size() + 1);
    s.append(riga);
    s += '\n';
    const char* p = s.data();
    std::size_t resto = s.size();
    while (resto > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, resto);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to log to: the request goes on regardless
        p += n;
        resto -= static_cast<std::size_t>(n);
    }
}

}  // namespace tizzo::server

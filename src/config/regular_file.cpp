#include "config/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace tizzo {

namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* problem) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (problem) problem->clear();
    // Non-blocking, so opening a FIFO returns at once; the type is then checked on what was
    // opened, not on the name, which could have changed meanwhile.
    Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        if (errno == ENOENT) return fail("");
        return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return fail("cannot be examined");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    std::string content;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot be read");
        if (n == 0) break;
        // The file may grow while it is read: the cap holds for what is read too.
        if (content.size() + static_cast<std::size_t>(n) > maxBytes)
            return fail("is larger than " + std::to_string(maxBytes) + " bytes");
        content.append(buf, static_cast<std::size_t>(n));
    }
    return content;
}

bool replaceFile(const std::filesystem::path& file, const std::string& content) {
    auto tmp = file;
    tmp += ".part";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    {
        // A fresh file only: never through a link or into a FIFO left under that name.
        Fd out{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (out.fd < 0) return false;
        const char* p = content.data();
        std::size_t left = content.size();
        while (left > 0) {
            ssize_t n = ::write(out.fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                std::filesystem::remove(tmp, ec);
                return false;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

}  // namespace tizzo

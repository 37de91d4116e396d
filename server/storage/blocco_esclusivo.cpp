#include "storage/blocco_esclusivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tizzo::server {

BloccoEsclusivo::BloccoEsclusivo(const std::filesystem::path& database) {
    std::error_code ec;
    auto vero = std::filesystem::weakly_canonical(database, ec);
    if (ec) vero = database;
    const std::filesystem::path file = vero.string() + ".lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " +
                                 std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd_);
        fd_ = -1;
        if (e == EWOULDBLOCK)
            throw std::runtime_error("another server is running on " + vero.string() +
                                     " (it holds " + file.string() +
                                     "); one server per SQLite database");
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(e));
    }
}

BloccoEsclusivo::~BloccoEsclusivo() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tizzo::server

/*
 * Holds a lock file's descriptor for the object's lifetime; the constructor either stores a locked
 * descriptor or leaves a reason in problem_ and fd_ at -1.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tizzo {

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
    // A failure here is not reported on its own; it surfaces in the open below.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / kFileName;
    // Close-on-exec: a browser started by the game must not keep the folder locked after it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // LOCK_NB makes a second game fail at once instead of waiting for the first to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        problem_ = errno == EWOULDBLOCK
                       ? "the game is already running on the data folder " + dataDir.string() +
                             " (one game per data folder; " + file.string() + " is locked)"
                       : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tizzo

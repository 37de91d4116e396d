/*
 * Reads a file by walking its relative path from the folder's descriptor, one component at a time.
 * The path is split and checked before anything is opened; then each folder is opened from its
 * parent, and the file is checked and read through its own descriptor. The descriptors close
 * themselves on every return.
 */
#include "core/file_media.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tizzo::server {

namespace {

// Closes the descriptor it holds when replaced or dropped.
class Descrittore {
public:
    explicit Descrittore(int fd = -1) : fd_(fd) {}
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two copies would close the same descriptor twice.
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    void sostituisci(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> leggiFileMedia(const std::filesystem::path& cartella,
                                          const std::filesystem::path& relativo,
                                          std::size_t massimo) {
    if (cartella.empty() || relativo.empty() || relativo.is_absolute()) return std::nullopt;
    std::vector<std::string> parti;
    for (const auto& p : relativo) {
        const std::string s = p.string();
        // O_NOFOLLOW does not stop "..", so it is refused here; an empty component comes from a
        // trailing slash.
        if (s.empty() || s == "." || s == "..") return std::nullopt;
        parti.push_back(s);
    }
    Descrittore dir(::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd() < 0) return std::nullopt;
    // The last component is left for the file: for "a/b/c.jpg" the loop opens a, then b.
    for (std::size_t i = 0; i + 1 < parti.size(); ++i) {
        const int sotto =
            ::openat(dir.fd(), parti[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sotto < 0) return std::nullopt;
        // The parent is needed only until its subfolder is open, so one folder descriptor is held
        // between steps.
        dir.sostituisci(sotto);
    }
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    Descrittore file(::openat(dir.fd(), parti.back().c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return std::nullopt;
    // fstat looks at the open descriptor, not the name, so the file checked is the one read even
    // if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > massimo)
        return std::nullopt;
    std::string dati;
    dati.resize(static_cast<std::size_t>(st.st_size));
    std::size_t letti = 0;
    while (letti < dati.size()) {
        const ssize_t n = ::read(file.fd(), dati.data() + letti, dati.size() - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        letti += static_cast<std::size_t>(n);
    }
    // A file that shrank meanwhile is read as it now is.
    dati.resize(letti);
    return dati;
}

}  // namespace tizzo::server

#include "replay/replay_run.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "core/child_process.h"
#include "core/testo.h"

namespace tizzo::server {

namespace {

// A file only this process made and only its user reads; removed when it goes out of scope.
class PrivateFile {
public:
    PrivateFile(const std::filesystem::path& dir, const char* prefix, std::string_view data) {
        for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
            unsigned char b[12];
            if (RAND_bytes(b, sizeof b) != 1) return;
            std::string name = prefix;
            for (unsigned char c : b) name += "0123456789abcdef"[c & 15];
            const auto p = dir / name;
            const int fd =
                ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) continue;
            bool whole = true;
            for (std::size_t done = 0; done < data.size() && whole;) {
                const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
                if (n <= 0)
                    whole = false;
                else
                    done += static_cast<std::size_t>(n);
            }
            ::close(fd);
            if (!whole) {
                ::unlink(p.c_str());
                return;
            }
            path_ = p;
        }
    }
    ~PrivateFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The value of the last `name=` line, when there is one.
std::optional<std::string> lineValue(const std::string& out, std::string_view name) {
    std::optional<std::string> value;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == '=')
            value = std::string(line.substr(name.size() + 1));
        start = end + 1;
    }
    return value;
}

}  // namespace

std::filesystem::path defaultReplayProgram() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("tizzo-replay") : self.parent_path() / "tizzo-replay";
}

ReplayOutcome runReplay(const ReplaySettings& settings, const std::filesystem::path& program,
                        const std::filesystem::path& tempDir, const ReplayJob& job) {
    ReplayOutcome out;
    PrivateFile log(tempDir, "log-", job.log);
    std::optional<PrivateFile> challenge;
    if (job.kind == ReplayKind::Closed) challenge.emplace(tempDir, "challenge-", job.challengeText);
    if (log.path().empty() || (challenge && challenge->path().empty())) {
        out.reason = "no temporary file";
        return out;
    }
    std::vector<std::string> args;
    if (!settings.assets.empty()) args.insert(args.end(), {"--assets", settings.assets.string()});
    if (challenge) args.insert(args.end(), {"--challenge", challenge->path().string()});
    args.insert(args.end(), {"--cpu-seconds", std::to_string(settings.cpuSeconds), "--memory-mb",
                             std::to_string(settings.memoryMb), log.path().string()});
    const ChildRun run = runChild(program, args, std::chrono::seconds(settings.wallSeconds));
    out.cpuMs = run.cpuMs;
    if (run.exited && run.status == 2) {
        out.reason = "error=" + lineValue(run.out, "error").value_or("?");
        if (out.reason.size() > 200) out.reason.resize(200);
        return out;
    }
    if (auto problem = childProblem(run); !problem.empty()) {
        out.reason = problem;
        return out;
    }
    const auto score = lineValue(run.out, "score");
    const auto frames = lineValue(run.out, "frames");
    out.score = score ? intero(*score, 0, 1'000'000'000) : std::nullopt;
    out.frames = frames ? intero(*frames, 0, 1'000'000'000).value_or(0) : 0;
    if (!out.score) {
        out.reason = "no score line";
        return out;
    }
    if (job.kind == ReplayKind::Made) {
        auto text = lineValue(run.out, "challenge");
        if (!text || text->empty()) {
            out.reason = "no challenge line";
            return out;
        }
        out.challengeText = *text;
    }
    out.verified = true;
    return out;
}

}  // namespace tizzo::server

#pragma once

#include <filesystem>
#include <string>

namespace tizzo {

// One game per data folder: two copies on one folder would share one profile and one
// push token. The lock is an flock on a file of the folder, held as long as this object
// lives and given back by the system when the process ends, however it ends.
class InstanceLock {
public:
    static constexpr const char* kFileName = "tizzo.lock";

    // Takes the lock of `dataDir` (made when missing); `problem` says why not when it fails.
    explicit InstanceLock(const std::filesystem::path& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace tizzo

#pragma once

#include <filesystem>

namespace tizzo {

// The caps a child process of the service puts on itself before it reads its input: CPU
// seconds (past them the kernel ends it) and address space (past it an allocation fails).
// The address cap is left out in a sanitized build, whose shadow memory needs terabytes.
// False when the kernel refuses a limit.
bool limitProcess(double cpuSeconds, double memoryMb);

// A fresh folder under the temporary folder, gone with the object.
struct OwnFolder {
    std::filesystem::path path;
    explicit OwnFolder(const char* prefix);
    ~OwnFolder();
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
};

}  // namespace tizzo

#include "platform/process_limits.h"

#include <sys/resource.h>

#include <cstdlib>
#include <string>

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space for their shadow
// memory, so the address cap cannot hold in a sanitized build (a test build); the CPU cap
// still does.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kShadowMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kShadowMemory = true;
#else
constexpr bool kShadowMemory = false;
#endif
#else
constexpr bool kShadowMemory = false;
#endif

namespace tizzo {

namespace {

bool limit(int resource, rlim_t value) {
    rlimit r{value, value};
    return setrlimit(resource, &r) == 0;
}

}  // namespace

bool limitProcess(double cpuSeconds, double memoryMb) {
    return limit(RLIMIT_CPU, static_cast<rlim_t>(cpuSeconds)) &&
           (kShadowMemory || limit(RLIMIT_AS, static_cast<rlim_t>(memoryMb) * 1024 * 1024));
}

OwnFolder::OwnFolder(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
    if (mkdtemp(tmpl.data())) path = tmpl;
}

OwnFolder::~OwnFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

}  // namespace tizzo

#include "platform/curl/curl_library.h"

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <mutex>
#include <system_error>

namespace tizzo {

namespace {

// The soname of Debian's libcurl4 (OpenSSL), the one the headers come with.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    CurlApi api{};
    bool ok = false;
    std::string error;
};

template <typename F>
bool symbol(void* lib, const char* name, F& out, std::string& error) {
    void* p = dlsym(lib, name);
    if (!p) {
        error = std::string("libcurl has no ") + name;
        return false;
    }
    out = reinterpret_cast<F>(p);
    return true;
}

Loaded load() {
    Loaded l;
    void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        l.error = std::string("cannot open ") + kLibrary + ": " + (why ? why : "unknown error");
        return l;
    }
    // Kept open for the life of the process: transfers may run until exit.
    CurlApi& a = l.api;
    std::string& e = l.error;
    const bool all = symbol(lib, "curl_global_init", a.global_init, e) &&
                     symbol(lib, "curl_multi_init", a.multi_init, e) &&
                     symbol(lib, "curl_multi_cleanup", a.multi_cleanup, e) &&
                     symbol(lib, "curl_multi_add_handle", a.multi_add_handle, e) &&
                     symbol(lib, "curl_multi_remove_handle", a.multi_remove_handle, e) &&
                     symbol(lib, "curl_multi_perform", a.multi_perform, e) &&
                     symbol(lib, "curl_multi_info_read", a.multi_info_read, e) &&
                     symbol(lib, "curl_multi_poll", a.multi_poll, e) &&
                     symbol(lib, "curl_easy_init", a.easy_init, e) &&
                     symbol(lib, "curl_easy_cleanup", a.easy_cleanup, e) &&
                     symbol(lib, "curl_easy_setopt", a.easy_setopt, e) &&
                     symbol(lib, "curl_easy_getinfo", a.easy_getinfo, e) &&
                     symbol(lib, "curl_easy_strerror", a.easy_strerror, e) &&
                     symbol(lib, "curl_slist_append", a.slist_append, e) &&
                     symbol(lib, "curl_slist_free_all", a.slist_free_all, e);
    if (!all) return l;
    // Before any other call, and on this thread alone: nothing else uses the library yet.
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = "libcurl cannot initialise";
        return l;
    }
    l.ok = true;
    return l;
}

struct Loader {
    std::once_flag started;
    std::shared_future<Loaded> result;
};

Loader& loader() {
    static Loader l;
    return l;
}

bool done(const std::shared_future<Loaded>& f, std::chrono::milliseconds ms) {
    return f.valid() && f.wait_for(ms) == std::future_status::ready;
}

}  // namespace

void startLoadingCurl() {
    Loader& l = loader();
    std::call_once(l.started, [&l] {
        try {
            l.result = std::async(std::launch::async, load).share();
        } catch (const std::system_error&) {
            // No thread to be had: open it here and now.
            std::promise<Loaded> now;
            now.set_value(load());
            l.result = now.get_future().share();
        }
    });
}

const CurlApi* curlIfLoaded() {
    startLoadingCurl();
    const auto& f = loader().result;
    if (!done(f, std::chrono::milliseconds(0))) return nullptr;
    const Loaded& r = f.get();
    return r.ok ? &r.api : nullptr;
}

bool waitForCurl(int ms) {
    startLoadingCurl();
    return done(loader().result, std::chrono::milliseconds(ms < 0 ? 0 : ms));
}

std::string curlLoadError() {
    const auto& f = loader().result;
    if (!done(f, std::chrono::milliseconds(0))) return {};
    return f.get().error;
}

}  // namespace tizzo

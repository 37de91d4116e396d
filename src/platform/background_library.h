#pragma once

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "platform/background_worker.h"

namespace tizzo {

// A shared library opened at run time, off the start of the app: `work` opens it and binds
// what the app calls, on the background thread; the result is read without waiting once
// it is there.
template <typename T>
std::shared_future<T> openInBackground(T (*work)()) {
    auto task = std::make_shared<std::packaged_task<T()>>(work);
    std::shared_future<T> result = task->get_future().share();
    runInBackground([task] { (*task)(); });
    return result;
}

// Whether `f` has its result, waiting up to `ms` for it.
template <typename T>
bool resultWithin(const std::shared_future<T>& f, int ms) {
    return f.valid() &&
           f.wait_for(std::chrono::milliseconds(ms < 0 ? 0 : ms)) == std::future_status::ready;
}

// One load in the background per process: started by the first call that needs it.
template <typename T>
class BackgroundLoad {
public:
    explicit BackgroundLoad(T (*work)()) : work_(work) {}
    void start() {
        std::call_once(started_, [this] { result_ = openInBackground(work_); });
    }
    // The result once it is there, else null; never waits.
    const T* ifDone() {
        start();
        return resultWithin(result_, 0) ? &result_.get() : nullptr;
    }
    // Whether the result is there, waiting up to `ms` for it.
    bool within(int ms) {
        start();
        return resultWithin(result_, ms);
    }
    // The result, waiting for it.
    const T& get() {
        start();
        return result_.get();
    }
    // Waits for a load under way, if one was started.
    void finish() {
        if (result_.valid()) result_.wait();
    }

private:
    T (*work_)();
    std::once_flag started_;
    std::shared_future<T> result_;
};

// Binds `name` of `lib` to `out`; false with the reason in `error` when it is not there.
template <typename F>
bool bindSymbol(void* lib, const char* library, const char* name, F& out, std::string& error) {
    void* p = dlsym(lib, name);
    if (!p) {
        error = std::string(library) + " has no " + name;
        return false;
    }
    out = reinterpret_cast<F>(p);
    return true;
}

// Opens `library` for good (kept for the life of the process); null with the reason.
inline void* openLibrary(const char* library, std::string& error) {
    void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = std::string("cannot open ") + library + ": " + (why ? why : "unknown error");
    }
    return lib;
}

// What opening a library gave: the bound calls, or why not.
template <typename Api>
struct LoadedLibrary {
    Api api{};
    bool ok = false;
    std::string error;
};

// Opens `library` and binds its calls: `bindAll(bind, api)` calls `bind(name, field)` for
// each and says whether all were there.
template <typename Api, typename BindAll>
LoadedLibrary<Api> openAndBind(const char* library, BindAll bindAll) {
    LoadedLibrary<Api> l;
    void* lib = openLibrary(library, l.error);
    if (!lib) return l;
    auto bind = [&](const char* name, auto& fn) {
        return bindSymbol(lib, library, name, fn, l.error);
    };
    l.ok = bindAll(bind, l.api);
    return l;
}

}  // namespace tizzo

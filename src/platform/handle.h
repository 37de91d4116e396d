#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tizzo {

// A registration (listener, timer, request) that is undone when the handle is dropped.
// Move-only, so exactly one owner decides the registration's lifetime.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::function<void()> release) : release_(std::move(release)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    ~Handle() { reset(); }

    void reset() {
        if (auto r = std::exchange(release_, nullptr)) r();
    }
    // Keeps the registration alive for the rest of the run.
    void detach() { release_ = nullptr; }
    bool active() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

// The handles one owner (a page, the shell) started; dropping the scope undoes them all,
// the newest first.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { clear(); }

    void add(Handle h) { handles_.push_back(std::move(h)); }
    Scope& operator+=(Handle h) {
        add(std::move(h));
        return *this;
    }
    void clear() {
        // Releasing may register or release further handles; take the list first.
        auto old = std::move(handles_);
        handles_.clear();
        while (!old.empty()) old.pop_back();
    }
    std::size_t size() const { return handles_.size(); }

private:
    std::vector<Handle> handles_;
};

}  // namespace tizzo

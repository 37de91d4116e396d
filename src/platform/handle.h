#pragma once

#include <functional>
#include <memory>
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

// Tells a callback that may outlive its owner (an alert's answer, a tween's end, a timer no
// scope holds) whether the owner is still there. The owner keeps a Liveness; the callback
// captures a Guard, or is wrapped by guarded(), and touches the owner only while it is alive.
class Liveness {
public:
    class Guard {
    public:
        // A guard of no owner: never alive.
        Guard() = default;
        bool alive() const { return !token_.expired(); }
        explicit operator bool() const { return alive(); }

    private:
        friend class Liveness;
        explicit Guard(const std::shared_ptr<char>& token) : token_(token) {}
        std::weak_ptr<char> token_;
    };

    Liveness() = default;
    // One owner, one life: a copy or a move would let the callbacks of one owner reach another.
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;
    ~Liveness() = default;

    Guard guard() const { return Guard(token_); }
    bool alive() const { return token_ != nullptr; }
    // Ends every guard handed out so far and starts a new life (a page built again).
    void renew() { token_ = std::make_shared<char>(); }
    // Ends every guard handed out so far; those handed out until renew() are born dead.
    void end() { token_.reset(); }

    // `fn` wrapped so that it runs, with the arguments it is called with, only while this
    // owner is alive; what it returns is dropped.
    template <typename F>
    auto guarded(F fn) const {
        return [g = guard(), fn = std::move(fn)](auto&&... args) {
            if (g) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace tizzo

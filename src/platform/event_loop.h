#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"

namespace tizzo {

struct KeyEvent {
    std::string name;  // "back", "volumeUp", ...
    bool down = true;  // false for the release
};

// A turn of the mouse wheel at a point of the content area.
struct WheelEvent {
    double x = 0, y = 0;  // content coordinates of the pointer
    double dy = 0;        // notches; positive turned away from the player (up)
};

enum class SystemEvent { Suspend, Resume };

using AppEventData = std::map<std::string, std::string>;

class EventLoop;

// A one-shot timer; dropping the handle cancels it.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(std::weak_ptr<EventLoop*> loop, std::uint64_t id)
        : loop_(std::move(loop)), id_(id) {}
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    TimerHandle(TimerHandle&& o) noexcept;
    TimerHandle& operator=(TimerHandle&& o) noexcept;
    ~TimerHandle() { cancel(); }

    void pause();
    void resume();
    void cancel();
    bool pending() const;
    bool paused() const;
    // Turns the timer into a plain registration handle (for a Scope).
    Handle release();
    // Lets the timer run without an owner; for what lives as long as the app.
    void detach() { id_ = 0; }

private:
    std::weak_ptr<EventLoop*> loop_;
    std::uint64_t id_ = 0;
};

// The app's one event thread. Within one frame the order is fixed: due timers in due order,
// then the frame's queued jobs (network completions, input), then per-frame listeners, then
// drawing. A timer always fires at its exact due time, between frames if it falls there.
class EventLoop {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;
    // Exact time of display frame k, computed whole so no rounding accumulates.
    static double frameTime(std::uint64_t k) { return static_cast<double>(k) * 1000.0 / 60.0; }

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    double now() const { return now_; }
    std::uint64_t frameCount() const { return frames_; }
    // The last frame slot on the timeline: slots run, and slots passed while suspended.
    std::uint64_t frameIndex() const { return frameIndex_; }
    // Moves the clock to `ms` within slot `slot` (frameTime(slot) <= ms <= frameTime(slot+1))
    // without running the frames between; their timers fire. A replay puts a game's start
    // where it was on the frame grid.
    void jumpTo(std::uint64_t slot, double ms);
    bool suspended() const { return suspended_; }

    // One-shot timer after `delayMs`; a delay of 0 runs after the current event.
    [[nodiscard]] TimerHandle after(double delayMs, std::function<void()> fn);
    // Per-frame listener, called with the frame's clock time.
    [[nodiscard]] Handle onFrame(std::function<void(double)> fn);
    // Key listener; returns true when it handled the key.
    [[nodiscard]] Handle onKey(std::function<bool(const KeyEvent&)> fn);
    [[nodiscard]] Handle onSystem(std::function<void(SystemEvent)> fn);
    // Wheel listener; returns true when it took the turn, and no later listener sees it.
    [[nodiscard]] Handle onWheel(std::function<bool(const WheelEvent&)> fn);
    [[nodiscard]] Handle onAppEvent(const std::string& name,
                                    std::function<void(const AppEventData&)> fn);
    // Called once per frame before the listeners (network pumping lives here).
    [[nodiscard]] Handle onPump(std::function<void()> fn);
    // Called after the listeners of each frame.
    void setDrawHook(std::function<void()> fn) { draw_ = std::move(fn); }

    // Events from outside, dispatched at the current clock time.
    bool dispatchKey(const KeyEvent& e);
    void dispatchSystem(SystemEvent e);
    bool dispatchWheel(const WheelEvent& e);
    void dispatchAppEvent(const std::string& name, const AppEventData& data);
    // Runs `fn` as an event of its own now, then whatever timers fell due during it.
    void runEvent(const std::function<void()>& fn);

    // Virtual clock: runs every timer and frame up to and including `t`.
    void advanceTo(double t);
    void advanceBy(double ms) { advanceTo(now_ + ms); }
    // Lets the slots up to `slot` pass without frames; their timers fire at their times.
    // For the window's start-up (and a gap a replay log records), never in a game.
    void skipTo(std::uint64_t slot);
    // Real clock: the desktop calls this once per display frame.
    void runFrameAt(double t);

    std::size_t pendingTimers() const;
    std::size_t frameListeners() const;

private:
    friend class TimerHandle;
    struct Timer {
        double due = 0;
        double remaining = 0;  // while paused
        bool paused = false;
        std::uint64_t seq = 0;
        std::function<void()> fn;
    };
    template <typename Fn>
    struct Entry {
        Fn fn;
        bool alive = true;
    };
    // Listeners are called from a snapshot, so a callback may add or drop listeners freely:
    // a dropped one is skipped, an added one is first called on the next dispatch.
    template <typename Fn>
    struct Listeners {
        std::vector<std::shared_ptr<Entry<Fn>>> items;
        std::vector<std::shared_ptr<Entry<Fn>>> snapshot() const { return items; }
    };

    void fireDueTimers(double upTo);
    bool nextDueTimer(double upTo, std::uint64_t& id) const;
    void frame(double t);
    template <typename Fn>
    Handle addListener(Listeners<Fn>& list, Fn fn);

    double now_ = 0;
    std::uint64_t frames_ = 0;      // display frames run
    std::uint64_t frameIndex_ = 0;  // index of the last frame slot on the virtual timeline
    bool suspended_ = false;
    double suspendedAt_ = 0;
    std::uint64_t nextTimerId_ = 1;
    std::uint64_t nextSeq_ = 1;
    std::map<std::uint64_t, Timer> timers_;
    Listeners<std::function<void(double)>> frameListeners_;
    Listeners<std::function<bool(const KeyEvent&)>> keyListeners_;
    Listeners<std::function<void(SystemEvent)>> systemListeners_;
    Listeners<std::function<bool(const WheelEvent&)>> wheelListeners_;
    Listeners<std::function<void()>> pumps_;
    std::map<std::string, Listeners<std::function<void(const AppEventData&)>>> appListeners_;
    std::function<void()> draw_;
    // Handles hold a weak reference, so one that outlives the loop does nothing.
    std::shared_ptr<EventLoop*> self_;
};

}  // namespace tizzo

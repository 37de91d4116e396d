/*
 * Drives the app on one clock, running timers, events and frames as callbacks on the calling
 * thread. advanceTo() steps a virtual clock through the 60 Hz slots and runFrameAt() takes display
 * times; outside a suspension both go through frame(), which fires due timers, then calls the
 * pumps, the frame listeners and the draw hook. After each pump, frame listener or outside event
 * the due timers run again, so a zero-delay timer does not wait for the next frame. Handles reach
 * the loop through a weak reference, and timers by id, so a stale handle does nothing.
 */
#include "platform/event_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tizzo {

TimerHandle::TimerHandle(TimerHandle&& o) noexcept
    : loop_(std::move(o.loop_)), id_(std::exchange(o.id_, 0)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& o) noexcept {
    if (this != &o) {
        // The timer owned until now is cancelled first; overwriting its id would leave it running
        // with no owner.
        cancel();
        loop_ = std::move(o.loop_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void TimerHandle::pause() {
    auto l = loop_.lock();
    if (!l || !id_) return;
    auto it = (*l)->timers_.find(id_);
    if (it == (*l)->timers_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.remaining = std::max(0.0, it->second.due - (*l)->now_);
}

void TimerHandle::resume() {
    auto l = loop_.lock();
    if (!l || !id_) return;
    auto it = (*l)->timers_.find(id_);
    if (it == (*l)->timers_.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.due = (*l)->now_ + it->second.remaining;
    // A fresh sequence number puts the resumed timer behind those already set for the same due
    // time.
    it->second.seq = (*l)->nextSeq_++;
}

void TimerHandle::cancel() {
    if (auto l = loop_.lock(); l && id_) (*l)->timers_.erase(id_);
    id_ = 0;
}

// A paused timer still counts as pending. Inside its own callback a timer does not, because it has
// left the map by then.
bool TimerHandle::pending() const {
    auto l = loop_.lock();
    return l && id_ && (*l)->timers_.count(id_);
}

bool TimerHandle::paused() const {
    auto l = loop_.lock();
    if (!l || !id_) return false;
    auto it = (*l)->timers_.find(id_);
    return it != (*l)->timers_.end() && it->second.paused;
}

Handle TimerHandle::release() {
    // TimerHandle can only be moved, so it goes behind a shared_ptr to let the lambda be copied.
    auto shared = std::make_shared<TimerHandle>(std::move(*this));
    return Handle([shared] { shared->cancel(); });
}

EventLoop::EventLoop() : self_(std::make_shared<EventLoop*>(this)) {}

EventLoop::~EventLoop() {
    // The weak references expire before the timers and listeners are destroyed, so handles owned
    // by their callbacks no longer reach into the loop.
    self_.reset();
}

template <typename Fn>
Handle EventLoop::addListener(Listeners<Fn>& list, Fn fn) {
    auto entry = std::make_shared<Entry<Fn>>(Entry<Fn>{std::move(fn), true});
    list.items.push_back(entry);
    std::weak_ptr<EventLoop*> weak = self_;
    std::weak_ptr<Entry<Fn>> weakEntry = entry;
    Listeners<Fn>* listPtr = &list;
    return Handle([weak, weakEntry, listPtr] {
        auto e = weakEntry.lock();
        if (!e) return;
        // A dispatch under way may still hold this entry in its snapshot; the flag makes it skip
        // the entry. listPtr points into the loop, so it is used only after the check that the
        // loop still exists.
        e->alive = false;
        if (!weak.lock()) return;
        auto& items = listPtr->items;
        items.erase(std::remove(items.begin(), items.end(), e), items.end());
    });
}

TimerHandle EventLoop::after(double delayMs, std::function<void()> fn) {
    std::uint64_t id = nextTimerId_++;
    Timer t;
    // A negative or NaN delay counts as 0, since std::max returns its first argument when the
    // comparison is false.
    t.due = now_ + std::max(0.0, delayMs);
    t.seq = nextSeq_++;
    t.fn = std::move(fn);
    timers_.emplace(id, std::move(t));
    return TimerHandle(self_, id);
}

Handle EventLoop::onFrame(std::function<void(double)> fn) {
    return addListener(frameListeners_, std::move(fn));
}
Handle EventLoop::onKey(std::function<bool(const KeyEvent&)> fn) {
    return addListener(keyListeners_, std::move(fn));
}
Handle EventLoop::onWheel(std::function<bool(const WheelEvent&)> fn) {
    return addListener(wheelListeners_, std::move(fn));
}
Handle EventLoop::onSystem(std::function<void(SystemEvent)> fn) {
    return addListener(systemListeners_, std::move(fn));
}
Handle EventLoop::onPump(std::function<void()> fn) {
    return addListener(pumps_, std::move(fn));
}
Handle EventLoop::onAppEvent(const std::string& name, std::function<void(const AppEventData&)> fn) {
    return addListener(appListeners_[name], std::move(fn));
}

bool EventLoop::dispatchKey(const KeyEvent& e) {
    bool handled = false;
    runEvent([&] {
        // Every live listener gets the key, even after one has handled it; the wheel stops at the
        // first taker.
        for (auto& l : keyListeners_.snapshot())
            if (l->alive && l->fn(e)) handled = true;
    });
    return handled;
}

bool EventLoop::dispatchWheel(const WheelEvent& e) {
    bool handled = false;
    runEvent([&] {
        for (auto& l : wheelListeners_.snapshot())
            if (l->alive && l->fn(e)) {
                handled = true;
                break;
            }
    });
    return handled;
}

void EventLoop::dispatchSystem(SystemEvent e) {
    // While suspended no frame is drawn and no timer runs; timers keep their remaining time.
    // A repeated suspend or resume changes nothing and reaches no listener.
    if (e == SystemEvent::Suspend) {
        if (suspended_) return;
        suspended_ = true;
        suspendedAt_ = now_;
    } else {
        if (!suspended_) return;
        suspended_ = false;
        double away = now_ - suspendedAt_;
        // Shifting the due times keeps the remaining wait: suspended at 1000 and resumed at 4000,
        // a timer due at 1500 moves to 4500. A paused timer stores its remaining time instead, so
        // it needs no shift.
        for (auto& [id, t] : timers_)
            if (!t.paused) t.due += away;
    }
    runEvent([&] {
        for (auto& l : systemListeners_.snapshot())
            if (l->alive) l->fn(e);
    });
}

void EventLoop::dispatchAppEvent(const std::string& name, const AppEventData& data) {
    runEvent([&] {
        auto it = appListeners_.find(name);
        if (it == appListeners_.end()) return;
        for (auto& l : it->second.snapshot())
            if (l->alive) l->fn(data);
    });
}

void EventLoop::runEvent(const std::function<void()>& fn) {
    fn();
    fireDueTimers(now_);
}

bool EventLoop::nextDueTimer(double upTo, std::uint64_t& id) const {
    double bestDue = std::numeric_limits<double>::infinity();
    std::uint64_t bestSeq = 0;
    bool found = false;
    for (const auto& [tid, t] : timers_) {
        if (t.paused || t.due > upTo) continue;
        // The earliest due time wins, and equal times go by sequence number, so timers set for the
        // same moment fire in the order they were set.
        if (!found || t.due < bestDue || (t.due == bestDue && t.seq < bestSeq)) {
            found = true;
            bestDue = t.due;
            bestSeq = t.seq;
            id = tid;
        }
    }
    return found;
}

void EventLoop::fireDueTimers(double upTo) {
    std::uint64_t id = 0;
    while (nextDueTimer(upTo, id)) {
        // The timer leaves the map before its callback runs, so the callback may add or cancel
        // timers freely. The search then starts afresh: with upTo at 20, a timer fired at 10 that
        // sets another 5 ms ahead sees that one fire at 15 in this same call.
        auto node = timers_.extract(id);
        // The callback sees its exact due time as now, but an overdue timer does not turn the
        // clock back.
        now_ = std::max(now_, node.mapped().due);
        node.mapped().fn();
    }
}

void EventLoop::frame(double t) {
    fireDueTimers(t);
    now_ = t;
    ++frames_;
    for (auto& p : pumps_.snapshot())
        if (p->alive) {
            p->fn();
            fireDueTimers(now_);
        }
    for (auto& l : frameListeners_.snapshot())
        if (l->alive) {
            l->fn(t);
            fireDueTimers(now_);
        }
    if (draw_) draw_();
}

void EventLoop::advanceTo(double t) {
    // NaN compares false with every due time and would fire them all without a frame.
    if (std::isnan(t)) throw std::invalid_argument("the clock cannot move to NaN");
    if (suspended_) {
        while (frameTime(frameIndex_ + 1) <= t) ++frameIndex_;
        now_ = std::max(now_, t);
        return;
    }
    while (true) {
        double nextFrame = frameTime(frameIndex_ + 1);
        bool frameDue = nextFrame <= t;
        // Timers run only up to the next frame, keeping both in time order. From 0, advanceTo(40)
        // runs frames at about 16.67 and 33.33, then the timers up to 40, and leaves the clock
        // there.
        double limit = frameDue ? nextFrame : t;
        fireDueTimers(limit);
        if (!frameDue) break;
        ++frameIndex_;
        frame(nextFrame);
    }
    now_ = std::max(now_, t);
}

void EventLoop::skipTo(std::uint64_t slot) {
    if (slot <= frameIndex_) return;
    if (!suspended_) fireDueTimers(frameTime(slot));
    frameIndex_ = slot;
    now_ = std::max(now_, frameTime(slot));
}

void EventLoop::jumpTo(std::uint64_t slot, double ms) {
    // Written as a negated range so that a NaN time fails the test and throws too.
    if (!(ms >= frameTime(slot) && ms <= frameTime(slot + 1)))
        throw std::invalid_argument("the time lies outside its slot");
    if (slot < frameIndex_ || ms < now_) throw std::logic_error("the clock never goes back");
    if (!suspended_) fireDueTimers(ms);
    frameIndex_ = slot;
    now_ = ms;
}

void EventLoop::runFrameAt(double t) {
    if (suspended_) {
        // The clock goes on while suspended, so resuming knows how long the app was away.
        now_ = std::max(now_, t);
        return;
    }
    // A display time behind the clock is raised to it, as frame() sets the clock to whatever it is
    // given.
    frame(std::max(t, now_));
}

std::size_t EventLoop::pendingTimers() const {
    return timers_.size();
}
std::size_t EventLoop::frameListeners() const {
    return frameListeners_.items.size();
}

}  // namespace tizzo

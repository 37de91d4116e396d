#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/event_loop.h"
#include "platform/tweenable.h"

namespace tizzo {

// An easing function: elapsed time, duration, start value, change; returns the eased value.
using Easing = double (*)(double t, double d, double b, double c);

namespace easing {
double linear(double t, double d, double b, double c);
double inQuad(double t, double d, double b, double c);
double outQuad(double t, double d, double b, double c);
double inOutQuad(double t, double d, double b, double c);
// To the end value in the first half, back to the start in the second.
double backnforth(double t, double d, double b, double c);
}  // namespace easing

class TweenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void(Tween&)>;

struct TweenParams {
    std::vector<std::pair<std::string, double>> props;  // the animated properties
    double time = 0;
    double delay = 0;
    Easing transition = easing::linear;
    bool delta = false;
    int loops = 1;  // 0 or less: endless
    std::string group;
    TweenCallback onStart, onComplete, onRepeat, onPause, onResume, onCancel;
    // Replaces the property update; reads the elapsed time from `Tween::pg`.
    TweenCallback transitionObject;
};

struct Tween {
    // What every frame's pass reads comes first, in two cache lines: the state, the timing
    // and easing fixed at creation, and the first animated properties as resolved when the
    // tween starts.
    bool started = false;
    bool completed = false;

private:
    friend class Ctrans;
    enum class Curve : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, Other };
    // A property written straight into its field.
    struct Channel {
        double* value;
        double start, end;
    };
    // A property without a field of its own, written by name; `key` indexes `to`.
    struct NamedChannel {
        std::size_t key;
        double start, end;
    };
    static constexpr std::size_t kInlineChannels = 2;
    bool custom_ = false;  // transitionObject replaces the update
    bool spill_ = false;   // more channels than fit in place
    Curve curve_ = Curve::Other;
    std::uint8_t inlineCount_ = 0;
    std::uint8_t unitMask_ = 0;  // in-place channels kept within 0..1 (opacity)

public:
    double beginTime = 0;
    std::optional<double> pauseTime;

private:
    double time_ = 0, delay_ = 0;
    Easing ease_ = nullptr;
    Channel inline_[kInlineChannels];
    struct Spill {
        std::vector<Channel> fields;
        std::vector<bool> unit;
        std::vector<NamedChannel> named;
    };
    Spill spilled_;
    std::size_t slot_ = 0;  // its place in the engine's list, while it is there

public:
    std::shared_ptr<Tweenable> target;
    std::vector<std::pair<std::string, double>> to;
    std::vector<std::pair<std::string, double>> from;  // empty until the tween starts
    TweenParams params;
    std::optional<double> pg;  // elapsed ms, only while transitionObject runs

    const std::string& group() const { return params.group; }
    bool paused() const { return pauseTime.has_value(); }
};

// The app's tween engine: every animation goes through it. Runs on the per-frame event,
// attached only while tweens exist; time spent suspended does not count.
class Ctrans {
public:
    explicit Ctrans(EventLoop& loop);
    Ctrans(const Ctrans&) = delete;
    Ctrans& operator=(const Ctrans&) = delete;

    TweenPtr to(std::shared_ptr<Tweenable> target, TweenParams params);
    TweenPtr timer(double delay, TweenCallback onComplete);

    void pause(const TweenPtr& t);
    void resume(const TweenPtr& t);
    void cancel(const TweenPtr& t);
    void pauseAll();
    void resumeAll();
    void cancelAll();
    void pauseGroup(const std::string& name);
    void resumeGroup(const std::string& name);
    void cancelGroup(const std::string& name);

    using Action = void (Ctrans::*)(const TweenPtr&);
    void performActionOnAll(Action action, const std::function<bool(const Tween&)>& filter,
                            bool backwards);

    void onEnterFrame(double t);
    // The tweens in the order the pass takes them.
    std::vector<TweenPtr> transtable() const;
    bool idle() const { return list_.empty(); }
    std::optional<double> lastSuspendTime() const { return lastSuspendTime_; }

private:
    // What the pass reads of a running tween, kept beside it in the list so that a tween in
    // mid-course is updated from one contiguous record, without touching the tween itself.
    // A copy: `refresh` writes it again whenever the tween's state or timing changes.
    struct Hot {
        struct Channel {
            double* value;
            double start, span;
        };
        double due = 0;  // when its elapsed time is 0: beginTime + delay
        double time = 0;
        Easing ease = nullptr;
        Channel ch[Tween::kInlineChannels] = {};
        bool fast = false;  // started, running, not paused, every property a field in place
        Tween::Curve curve = Tween::Curve::Other;
        std::uint8_t count = 0;
        std::uint8_t unitMask = 0;
    };
    struct Entry {
        TweenPtr tw;
        Hot hot;
    };

    void refresh(Tween& tw);
    bool listed(const Tween& tw) const {
        return tw.slot_ < list_.size() && list_[tw.slot_].tw.get() == &tw;
    }
    void renumberFrom(std::size_t pos);
    std::ptrdiff_t runFast(std::ptrdiff_t from, std::ptrdiff_t end, double t);
    void update(Tween& tw, double t);
    void start(Tween& tw);
    static void writeSpilled(Tween& tw, double f);
    [[gnu::always_inline]] static double fraction(Tween::Curve curve, Easing ease, double elapsed,
                                                  double time);
    void detachIfEmpty();
    static void call(const TweenCallback& cb, Tween& tw) {
        if (cb) cb(tw);
    }

    EventLoop& loop_;
    std::vector<Entry> list_;
    Handle frame_;
    Handle system_;
    std::optional<double> lastSuspendTime_;
    // The per-frame pass walks the list in place: its position and the end of the list as
    // it stood when the pass began, both moved back by a cancel during the pass. A tween
    // cancelled meanwhile is kept here until the pass is over, as a callback of it may be
    // running.
    bool inPass_ = false;
    std::ptrdiff_t passIndex_ = 0, passEnd_ = 0;
    std::vector<TweenPtr> cancelledInPass_;
    bool endedInPass_ = false;
};

}  // namespace tizzo

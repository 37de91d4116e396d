#pragma once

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
    std::shared_ptr<Tweenable> target;
    std::vector<std::pair<std::string, double>> to;
    std::vector<std::pair<std::string, double>> from;  // empty until the tween starts
    TweenParams params;
    double beginTime = 0;
    std::optional<double> pauseTime;
    bool started = false;
    bool completed = false;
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
    const std::vector<TweenPtr>& transtable() const { return transtable_; }
    std::optional<double> lastSuspendTime() const { return lastSuspendTime_; }

private:
    void update(Tween& tw, double t, std::vector<TweenPtr>& removals, const TweenPtr& self);
    void detachIfEmpty();
    static void call(const TweenCallback& cb, Tween& tw) {
        if (cb) cb(tw);
    }

    EventLoop& loop_;
    std::vector<TweenPtr> transtable_;
    Handle frame_;
    Handle system_;
    std::optional<double> lastSuspendTime_;
};

}  // namespace tizzo

#include "shell/ctrans.h"

#include <algorithm>

namespace tizzo {

namespace easing {
double linear(double t, double d, double b, double c) {
    return b + c * (t / d);
}
double inQuad(double t, double d, double b, double c) {
    double p = t / d;
    return b + c * p * p;
}
double outQuad(double t, double d, double b, double c) {
    double p = t / d;
    return b + c * p * (2 - p);
}
double inOutQuad(double t, double d, double b, double c) {
    double p = t / d;
    double f = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    return b + c * f;
}
double backnforth(double t, double d, double b, double c) {
    double p = t / d;
    return b + c * (p < 0.5 ? 2 * p : 2 - 2 * p);
}
}  // namespace easing

Ctrans::Ctrans(EventLoop& loop) : loop_(loop) {
    system_ = loop_.onSystem([this](SystemEvent e) {
        if (e == SystemEvent::Suspend) {
            lastSuspendTime_ = loop_.now();
        } else if (lastSuspendTime_) {
            double away = loop_.now() - *lastSuspendTime_;
            for (auto& tw : transtable_)
                if (!tw->completed) tw->beginTime += away;
            lastSuspendTime_.reset();
        }
    });
}

TweenPtr Ctrans::to(std::shared_ptr<Tweenable> target, TweenParams params) {
    if (!target) throw TweenError("No obj?");
    // In C++ parameters always exist; "none" is a record left entirely at its defaults.
    const auto& p = params;
    bool empty = p.props.empty() && p.time == 0 && p.delay == 0 && p.group.empty() && !p.onStart &&
                 !p.onComplete && !p.onRepeat && !p.onPause && !p.onResume && !p.onCancel &&
                 !p.transitionObject;
    if (empty) throw TweenError("No params?");
    auto tw = std::make_shared<Tween>();
    tw->target = std::move(target);
    tw->to = params.props;
    tw->params = std::move(params);
    if (!tw->params.transition) tw->params.transition = easing::linear;
    tw->beginTime = loop_.now();
    transtable_.push_back(tw);
    if (!frame_.active()) frame_ = loop_.onFrame([this](double t) { onEnterFrame(t); });
    return tw;
}

TweenPtr Ctrans::timer(double delay, TweenCallback onComplete) {
    TweenParams p;
    p.delay = delay;
    p.onComplete = std::move(onComplete);
    return to(std::make_shared<PropertyObject>(), std::move(p));
}

void Ctrans::pause(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    if (t->completed || t->pauseTime) return;
    t->pauseTime = loop_.now();
    call(t->params.onPause, *t);
}

void Ctrans::resume(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    if (t->completed || !t->pauseTime) return;
    t->beginTime += loop_.now() - *t->pauseTime;
    t->pauseTime.reset();
    call(t->params.onResume, *t);
}

void Ctrans::cancel(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    if (t->completed) return;
    t->completed = true;
    std::erase(transtable_, t);
    detachIfEmpty();
    call(t->params.onCancel, *t);
}

void Ctrans::performActionOnAll(Action action, const std::function<bool(const Tween&)>& filter,
                                bool backwards) {
    // Work on a copy: cancelling removes from the list, and callbacks may add to it.
    auto list = transtable_;
    if (backwards) std::reverse(list.begin(), list.end());
    for (auto& tw : list)
        if (!filter || filter(*tw)) (this->*action)(tw);
}

void Ctrans::pauseAll() {
    performActionOnAll(&Ctrans::pause, nullptr, false);
}
void Ctrans::resumeAll() {
    performActionOnAll(&Ctrans::resume, nullptr, false);
}
void Ctrans::cancelAll() {
    performActionOnAll(&Ctrans::cancel, nullptr, true);
}

namespace {
std::function<bool(const Tween&)> inGroup(const std::string& name) {
    return [name](const Tween& t) { return t.group() == name; };
}
}  // namespace

void Ctrans::pauseGroup(const std::string& name) {
    if (name.empty()) throw TweenError("Group cannot be nil");
    performActionOnAll(&Ctrans::pause, inGroup(name), false);
}
void Ctrans::resumeGroup(const std::string& name) {
    if (name.empty()) throw TweenError("Group cannot be nil");
    performActionOnAll(&Ctrans::resume, inGroup(name), false);
}
void Ctrans::cancelGroup(const std::string& name) {
    if (name.empty()) throw TweenError("Group cannot be nil");
    performActionOnAll(&Ctrans::cancel, inGroup(name), true);
}

void Ctrans::update(Tween& tw, double t, std::vector<TweenPtr>& removals, const TweenPtr& self) {
    double elapsed = t - (tw.beginTime + tw.params.delay);
    if (elapsed <= 0) return;
    if (!tw.started) {
        tw.from.clear();
        for (auto& [key, end] : tw.to) {
            auto v = tw.target->getProperty(key);
            if (!v) throw TweenError("of");
            tw.from.emplace_back(key, *v);
            if (tw.params.delta) end += *v;
        }
        tw.started = true;
        call(tw.params.onStart, tw);
        if (tw.completed) return;  // cancelled by onStart
    }
    if (elapsed >= tw.params.time) {
        elapsed = tw.params.time;
        tw.completed = true;
    }
    if (tw.params.transitionObject) {
        tw.pg = elapsed;
        tw.params.transitionObject(tw);
        tw.pg.reset();
    } else {
        // A zero duration jumps straight to the end values.
        double f = tw.params.time > 0 ? tw.params.transition(elapsed, tw.params.time, 0, 1) : 1;
        for (std::size_t i = 0; i < tw.to.size(); ++i) {
            const auto& [key, end] = tw.to[i];
            if (!tw.target->getProperty(key)) throw TweenError("t");
            double start = tw.from[i].second;
            tw.target->setProperty(key, start + (end - start) * f);
        }
    }
    if (!tw.completed) return;
    if (tw.params.loops == 1) {
        removals.push_back(self);
        call(tw.params.onComplete, tw);
    } else {
        tw.completed = false;
        if (tw.params.loops > 0) --tw.params.loops;
        tw.beginTime += tw.params.time + tw.params.delay;
        call(tw.params.onRepeat, tw);
    }
}

void Ctrans::onEnterFrame(double t) {
    // The pass walks the list as it stood when the frame began; tweens created by a
    // callback start next frame, and ones cancelled by a callback are skipped.
    auto pass = transtable_;
    std::vector<TweenPtr> removals;
    for (auto& tw : pass) {
        if (tw->completed) {
            removals.push_back(tw);
            continue;
        }
        if (tw->pauseTime) continue;
        update(*tw, t, removals, tw);
    }
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) std::erase(transtable_, *it);
    detachIfEmpty();
}

void Ctrans::detachIfEmpty() {
    if (transtable_.empty()) frame_.reset();
}

}  // namespace tizzo

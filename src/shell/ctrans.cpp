/*
 * Animates properties of objects on the frame event. `to` appends a tween to the list and attaches
 * the frame handler; each frame onEnterFrame walks the list, lets runFast write the tweens in
 * mid-course and hands the others to update, which starts, ends or repeats them and runs their
 * callbacks. The pass reads copies of the tween's state, so a change of state or timing has to be
 * followed by refresh. Entries that move have to be renumbered, because refresh finds the copy
 * through the tween's slot.
 */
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
// Two parabolas that meet at the half: p = 0.25 gives 0.125 and p = 0.75 gives 0.875 of the
// change.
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
            for (auto& entry : list_)
                if (!entry.tw->completed) {
                    // Moving the start forward by the time away lets a running tween go on from
                    // the elapsed time it had at the suspend.
                    entry.tw->beginTime += away;
                    refresh(*entry.tw);
                }
            lastSuspendTime_.reset();
        }
    });
}

TweenPtr Ctrans::to(std::shared_ptr<Tweenable> target, TweenParams params) {
    if (!target) throw TweenError("No obj?");
    // In C++ parameters always exist; "none" is a record left entirely at its defaults.
    const auto& p = params;
    // Easing, delta and loops are not looked at: a record that sets only these still counts as
    // none.
    bool empty = p.props.empty() && p.time == 0 && p.delay == 0 && p.group.empty() && !p.onStart &&
                 !p.onComplete && !p.onRepeat && !p.onPause && !p.onResume && !p.onCancel &&
                 !p.transitionObject;
    if (empty) throw TweenError("No params?");
    auto tw = std::make_shared<Tween>();
    tw->target = std::move(target);
    // Copied before the next line moves `params` away.
    tw->to = params.props;
    tw->params = std::move(params);
    if (!tw->params.transition) tw->params.transition = easing::linear;
    tw->time_ = tw->params.time;
    tw->delay_ = tw->params.delay;
    tw->ease_ = tw->params.transition;
    tw->beginTime = loop_.now();
    // The index the entry is about to get, so it is read before the push.
    tw->slot_ = list_.size();
    list_.push_back({tw, {}});
    if (!frame_.active()) frame_ = loop_.onFrame([this](double t) { onEnterFrame(t); });
    return tw;
}

// A tween of zero duration on an object of its own: update completes it on the first frame later
// than the delay. With no delay and no callback, `to` refuses it as having no parameters.
TweenPtr Ctrans::timer(double delay, TweenCallback onComplete) {
    TweenParams p;
    p.delay = delay;
    p.onComplete = std::move(onComplete);
    return to(std::make_shared<PropertyObject>(), std::move(p));
}

void Ctrans::pause(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    // A second pause must not overwrite the first pause time, or resume would shift the start by
    // too little.
    if (t->completed || t->pauseTime) return;
    t->pauseTime = loop_.now();
    refresh(*t);
    call(t->params.onPause, *t);
}

void Ctrans::resume(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    if (t->completed || !t->pauseTime) return;
    // Begun at 100, paused at 300 and resumed at 800, the tween now begins at 600 and still has
    // 200 elapsed.
    t->beginTime += loop_.now() - *t->pauseTime;
    t->pauseTime.reset();
    refresh(*t);
    call(t->params.onResume, *t);
}

void Ctrans::cancel(const TweenPtr& t) {
    if (!t) throw TweenError("No obj?");
    if (t->completed) return;
    // Set before onCancel runs, so cancelling again from that callback returns at once.
    t->completed = true;
    if (listed(*t)) {
        const std::size_t at = t->slot_;
        const auto pos = static_cast<std::ptrdiff_t>(at);
        if (inPass_) {
            // Keeps the walk in step with the erase below. With the pass at 3 and the tween at 1
            // cancelled, the pass steps back to 2, and its next increment reaches the tween that
            // stood at 4.
            if (pos < passEnd_) --passEnd_;
            if (pos <= passIndex_) --passIndex_;
            cancelledInPass_.push_back(list_[at].tw);
        }
        list_.erase(list_.begin() + pos);
        renumberFrom(at);
    }
    detachIfEmpty();
    call(t->params.onCancel, *t);
}

void Ctrans::performActionOnAll(Action action, const std::function<bool(const Tween&)>& filter,
                                bool backwards) {
    // Work on a copy: cancelling removes from the list, and callbacks may add to it.
    auto list = transtable();
    // When everything is cancelled, going last to first leaves each erase no entries behind it to
    // shift, unless a callback adds some.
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
    // Tweens without a group carry the empty name, so accepting it would act on all of them.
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

// Runs on the first frame after the delay, so the start values are those the target has then, not
// those at creation. It sorts each property into one of three routes: in-place channel, spilled
// field, or write by name.
void Ctrans::start(Tween& tw) {
    tw.from.clear();
    tw.inlineCount_ = 0;
    tw.unitMask_ = 0;
    tw.spilled_ = {};
    for (std::size_t i = 0; i < tw.to.size(); ++i) {
        auto& [key, end] = tw.to[i];
        auto v = tw.target->getProperty(key);
        if (!v) throw TweenError("of");
        tw.from.emplace_back(key, *v);
        // Makes the end absolute: 50 with a delta of 20 ends at 70. Since start runs once per
        // tween, repeats play 50 to 70 again and do not add up.
        if (tw.params.delta) end += *v;
        PropertySlot slot = tw.target->propertySlot(key);
        if (!slot.value) {
            tw.spilled_.named.push_back({i, *v, end});
        } else if (tw.inlineCount_ < Tween::kInlineChannels) {
            // The bit is the channel's index, so it is set before the next line raises the count.
            if (slot.unit) tw.unitMask_ |= static_cast<std::uint8_t>(1u << tw.inlineCount_);
            tw.inline_[tw.inlineCount_++] = {slot.value, *v, end};
        } else {
            tw.spilled_.fields.push_back({slot.value, *v, end});
            tw.spilled_.unit.push_back(slot.unit);
        }
    }
    tw.spill_ = !tw.spilled_.fields.empty() || !tw.spilled_.named.empty();
    tw.custom_ = static_cast<bool>(tw.params.transitionObject);
    using Curve = Tween::Curve;
    // Recognising the function here lets fraction compute the curve without a call through the
    // pointer.
    tw.curve_ = tw.ease_ == easing::linear      ? Curve::Linear
                : tw.ease_ == easing::inQuad    ? Curve::InQuad
                : tw.ease_ == easing::outQuad   ? Curve::OutQuad
                : tw.ease_ == easing::inOutQuad ? Curve::InOutQuad
                                                : Curve::Other;
    tw.started = true;
    refresh(tw);
}

std::vector<TweenPtr> Ctrans::transtable() const {
    std::vector<TweenPtr> out;
    out.reserve(list_.size());
    for (const auto& e : list_) out.push_back(e.tw);
    return out;
}

void Ctrans::renumberFrom(std::size_t pos) {
    for (std::size_t i = pos; i < list_.size(); ++i) list_[i].tw->slot_ = i;
}

void Ctrans::refresh(Tween& tw) {
    // A tween that has left the list keeps its old slot number; listed compares the pointer too,
    // so another tween's record is not overwritten.
    if (!listed(tw)) return;
    Hot& h = list_[tw.slot_].hot;
    // Anything that is not plain mid-course writing clears this flag, which sends the tween to
    // update.
    h.fast = tw.started && !tw.completed && !tw.pauseTime && !tw.custom_ && !tw.spill_;
    h.due = tw.beginTime + tw.delay_;
    h.time = tw.time_;
    h.ease = tw.ease_;
    h.curve = tw.curve_;
    h.count = tw.inlineCount_;
    h.unitMask = tw.unitMask_;
    for (std::size_t i = 0; i < tw.inlineCount_; ++i) {
        const auto& c = tw.inline_[i];
        h.ch[i] = {c.value, c.start, c.end - c.start};
    }
}

// The app's own curves worked out in line: the same fraction their functions give for a
// start of 0 and a change of 1.
inline double Ctrans::fraction(Tween::Curve curve, Easing ease, double elapsed, double time) {
    // Both callers rule out a zero `time`: runFast needs elapsed between 0 and time, and update
    // checks it first.
    double p = elapsed / time;
    switch (curve) {
        case Tween::Curve::Linear:
            return p;
        case Tween::Curve::InQuad:
            return p * p;
        case Tween::Curve::OutQuad:
            return p * (2 - p);
        case Tween::Curve::InOutQuad:
            return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
        case Tween::Curve::Other:
            break;
    }
    return ease(elapsed, time, 0, 1);
}

void Ctrans::writeSpilled(Tween& tw, double f) {
    auto& sp = tw.spilled_;
    for (std::size_t i = 0; i < sp.fields.size(); ++i) {
        const auto& c = sp.fields[i];
        double v = c.start + (c.end - c.start) * f;
        *c.value = sp.unit[i] ? std::clamp(v, 0.0, 1.0) : v;
    }
    for (const auto& c : sp.named) {
        const std::string& key = tw.to[c.key].first;
        // Looked up on every write, so a property that disappears while the tween runs raises an
        // error.
        if (!tw.target->getProperty(key)) throw TweenError("t");
        tw.target->setProperty(key, c.start + (c.end - c.start) * f);
    }
}

void Ctrans::update(Tween& tw, double t) {
    double elapsed = t - (tw.beginTime + tw.delay_);
    if (elapsed <= 0) return;
    if (!tw.started) {
        start(tw);
        call(tw.params.onStart, tw);
        if (tw.completed) return;  // cancelled by onStart
    }
    const double time = tw.time_;
    if (elapsed >= time) {
        // Capped so that the last write uses the curve's value at p = 1 however late the frame
        // comes; for backnforth that is the start value.
        elapsed = time;
        tw.completed = true;
        refresh(tw);
    }
    if (tw.custom_) {
        tw.pg = elapsed;
        tw.params.transitionObject(tw);
        tw.pg.reset();
    } else {
        // A zero duration jumps straight to the end values.
        double f = time > 0 ? fraction(tw.curve_, tw.ease_, elapsed, time) : 1;
        for (std::size_t i = 0; i < tw.inlineCount_; ++i) {
            const auto& c = tw.inline_[i];
            double v = c.start + (c.end - c.start) * f;
            *c.value = (tw.unitMask_ >> i) & 1u ? std::clamp(v, 0.0, 1.0) : v;
        }
        if (tw.spill_) writeSpilled(tw, f);
    }
    if (!tw.completed) return;
    // `loops` counts the plays left: 3 gives two onRepeat calls and then onComplete. Zero or less
    // is never counted down.
    if (tw.params.loops == 1) {
        endedInPass_ = true;
        call(tw.params.onComplete, tw);
    } else {
        tw.completed = false;
        if (tw.params.loops > 0) --tw.params.loops;
        // The next round begins when this one was due to end, not at the current frame, so
        // lateness does not add up: with time 100 begun at 0 and a frame at 116, the new round
        // already has 16 elapsed. The delay is waited again in each round.
        tw.beginTime += tw.time_ + tw.delay_;
        refresh(tw);
        call(tw.params.onRepeat, tw);
    }
}

// Running tweens in mid-course call nothing, so a stretch of them is done here in one tight
// loop over the list; returns the place of the first one that needs more (or `end`).
std::ptrdiff_t Ctrans::runFast(std::ptrdiff_t from, std::ptrdiff_t end, double t) {
    // The raw pointer holds for the whole loop because no tween callback, which could grow the
    // list, runs inside it.
    Entry* const e = list_.data();
    const auto size = static_cast<std::ptrdiff_t>(list_.size());
    std::ptrdiff_t k = from;
    for (; k < end; ++k) {
        // The objects written lie all over the heap: ask early for those a few places ahead.
        if (k + 8 < size) __builtin_prefetch(e[k + 8].hot.ch[0].value, 1);
        const Hot& h = e[k].hot;
        if (!h.fast) break;
        const double elapsed = t - h.due;
        // Tweens at or past their end go to update, which alone completes them.
        if (!(elapsed > 0 && elapsed < h.time)) break;
        const double f = fraction(h.curve, h.ease, elapsed, h.time);
        if (h.count == 2 && h.unitMask == 0) {
            // The common move: two places, neither an opacity.
            *h.ch[0].value = h.ch[0].start + h.ch[0].span * f;
            *h.ch[1].value = h.ch[1].start + h.ch[1].span * f;
            continue;
        }
        for (std::size_t c = 0; c < h.count; ++c) {
            const auto& ch = h.ch[c];
            const double v = ch.start + ch.span * f;
            *ch.value = (h.unitMask >> c) & 1u ? std::clamp(v, 0.0, 1.0) : v;
        }
    }
    return k;
}

void Ctrans::onEnterFrame(double t) {
    // The pass walks the list as it stood when the frame began; tweens created by a
    // callback start next frame, and ones cancelled by a callback are skipped. Ended
    // tweens leave the list after the pass.
    struct PassGuard {
        Ctrans& c;
        // Runs also when a callback throws, so a later cancel does not adjust the indices of a
        // dead pass.
        ~PassGuard() {
            c.inPass_ = false;
            // Moved out first, since destroying a tween also destroys what its callbacks captured,
            // and that may reach back into this engine.
            auto gone = std::move(c.cancelledInPass_);
            c.cancelledInPass_.clear();
        }
    } guard{*this};
    inPass_ = true;
    endedInPass_ = false;
    passEnd_ = static_cast<std::ptrdiff_t>(list_.size());
    for (passIndex_ = 0; passIndex_ < passEnd_; ++passIndex_) {
        passIndex_ = runFast(passIndex_, passEnd_, t);
        if (passIndex_ >= passEnd_) break;
        // Refers to the tween, not to its entry: a callback may grow the list and move the
        // entries.
        Tween& tw = *list_[static_cast<std::size_t>(passIndex_)].tw;
        // Still listed when, for instance, an exception ended the earlier pass before its removal
        // step.
        if (tw.completed) {
            endedInPass_ = true;
            continue;
        }
        if (tw.pauseTime) continue;
        update(tw, t);
    }
    if (endedInPass_) {
        // Removing only after the walk keeps the indices steady during it; gaps can be anywhere,
        // so everything is renumbered.
        std::erase_if(list_, [](const Entry& e) { return e.tw->completed; });
        renumberFrom(0);
    }
    detachIfEmpty();
}

void Ctrans::detachIfEmpty() {
    // The next call of `to` sees the inactive handle and attaches the frame event again.
    if (list_.empty()) frame_.reset();
}

}  // namespace tizzo

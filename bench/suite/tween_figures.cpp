// The tween pass over N tweens of two properties each, beside a plain interpolation loop
// over the same properties and beside tweeny driving the same objects.
// tweeny uses the fixed-width integer types without including their header.
#include <stdint.h>
// clang-format off
#include <tweeny.h>
// clang-format on

#include <memory>
#include <vector>

#include "bench/suite/suite.h"
#include "platform/event_loop.h"
#include "platform/scene.h"
#include "shell/ctrans.h"

namespace tizzo::bench {

namespace {

constexpr double kTweenMs = 60000;  // far longer than a sample: no tween ends while timed

std::vector<std::shared_ptr<Group>> targets(int n) {
    std::vector<std::shared_ptr<Group>> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Group>());
    return out;
}

// ns per tween and frame of the engine's own pass.
struct EnginePass {
    EventLoop loop;
    Ctrans ct{loop};
    std::vector<std::shared_ptr<Group>> objs;
    double t = 0;
    explicit EnginePass(int n) : objs(targets(n)) {
        for (auto& o : objs) {
            TweenParams p;
            p.props = {{"x", 100}, {"y", 50}};
            p.time = kTweenMs;
            p.transition = easing::inOutQuad;
            ct.to(o, std::move(p));
        }
        ct.onEnterFrame(t += EventLoop::kFrameMs);  // every tween has started
    }
    double sample(int frames) {
        // Stays inside the tweens' run, so each sample does the same work.
        if (t > kTweenMs / 2) t = EventLoop::kFrameMs;
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) ct.onEnterFrame(t += EventLoop::kFrameMs);
        return elapsedNs(start) / frames / static_cast<double>(objs.size());
    }
};

// The same work written out by hand: from and to kept beside a pointer to each object.
struct LerpLoop {
    struct Item {
        DisplayObject* o;
        double x0, y0, x1, y1;
    };
    std::vector<std::shared_ptr<Group>> objs;
    std::vector<Item> items;
    double begin = 0, t = 0;
    explicit LerpLoop(int n) : objs(targets(n)) {
        for (auto& o : objs) items.push_back({o.get(), o->x, o->y, 100, 50});
    }
    double sample(int frames) {
        if (t > kTweenMs / 2) t = 0;
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            t += EventLoop::kFrameMs;
            double p = (t - begin) / kTweenMs;
            double k = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
            for (auto& it : items) {
                it.o->x = it.x0 + (it.x1 - it.x0) * k;
                it.o->y = it.y0 + (it.y1 - it.y0) * k;
            }
        }
        return elapsedNs(start) / frames / static_cast<double>(objs.size());
    }
};

// tweeny: one two-value tween per object, stepped by the frame time, its values written back.
struct TweenyLoop {
    using Tw = tweeny::tween<double, double>;
    std::vector<std::shared_ptr<Group>> objs;
    std::vector<Tw> tweens;
    explicit TweenyLoop(int n) : objs(targets(n)) {
        tweens.reserve(objs.size());
        for (auto& o : objs)
            tweens.push_back(tweeny::from(o->x, o->y)
                                 .to(100.0, 50.0)
                                 .during(static_cast<int>(kTweenMs))
                                 .via(tweeny::easing::quadraticInOut));
    }
    double sample(int frames) {
        for (auto& tw : tweens)
            if (tw.progress() > 0.5f) tw.seek(0.0f, true);
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f)
            for (std::size_t i = 0; i < tweens.size(); ++i) {
                const auto& v = tweens[i].step(16);
                objs[i]->x = v[0];
                objs[i]->y = v[1];
            }
        return elapsedNs(start) / frames / static_cast<double>(objs.size());
    }
};

void figuresAt(int n, const std::string& label, int rounds) {
    // About the same time per sample at both sizes.
    const int frames = std::max(2, 200000 / n);
    EnginePass engine(n);
    LerpLoop lerp(n);
    TweenyLoop tw(n);
    auto s = interleaved(
        rounds, {[&] { return engine.sample(frames); }, [&] { return lerp.sample(frames); },
                 [&] { return tw.sample(frames); }});
    double ours = median(s[0]);
    printFigure("tween_" + label + "_vs_lerp", ours, median(s[1]));
    printFigure("tween_" + label + "_vs_tweeny", ours, median(s[2]));
}

}  // namespace

void tweenFigures(int rounds) {
    std::printf("# tweens: ns per tween and frame (two properties, quadratic ease-in-out)\n");
    figuresAt(1000, "1k", rounds);
    figuresAt(100000, "100k", rounds);
}

}  // namespace tizzo::bench

// The per-frame cost of the tween engine and of touch hit-testing on a busy screen.
#include <benchmark/benchmark.h>

#include "platform/assets.h"
#include "platform/stage.h"
#include "shell/ctrans.h"

namespace tizzo {
namespace {

// Each pass advances every tween by one frame without finishing any, since their time is far
// longer than the run. One item is one object's tween, so with an argument of 1000 each
// onEnterFrame counts as 1000 items, and the rates of the three sizes can be compared.
void BM_CtransFramePass(benchmark::State& state) {
    EventLoop loop;
    Ctrans ct(loop);
    std::vector<std::shared_ptr<PropertyObject>> objs;
    for (int i = 0; i < state.range(0); ++i) {
        auto o = std::make_shared<PropertyObject>();
        o->setProperty("x", 0);
        o->setProperty("y", 0);
        TweenParams p;
        p.props = {{"x", 100}, {"y", 50}};
        p.time = 1e9;  // never ends during the benchmark
        p.transition = easing::inOutQuad;
        ct.to(o, std::move(p));
        objs.push_back(o);
    }
    double t = 0;
    for (auto _ : state) {
        t += EventLoop::kFrameMs;
        ct.onEnterFrame(t);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CtransFramePass)->Arg(10)->Arg(100)->Arg(1000);

// The x offset sits on the group and the y offset on its rect, so a rect's place combines both
// levels: for i = 1000 the group is at x 1000 and the rect at 7000 % 640 = 600. The point queried
// is the middle of the 1316 by 640 stage.
void BM_StageHitTest(benchmark::State& state) {
    EventLoop loop;
    Assets assets("/nonexistent");
    FixedWidthMeasurer m;
    Stage stage(loop, assets, m, 1316, 640);
    for (int i = 0; i < state.range(0); ++i) {
        auto g = stage.newGroup();
        g->x = i % 1316;
        stage.root().insert(g);
        auto r = stage.newRect(40, 40, {});
        r->y = (i * 7) % 640;
        g->insert(r);
    }
    for (auto _ : state) benchmark::DoNotOptimize(stage.hitList(658, 320));
}
BENCHMARK(BM_StageHitTest)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace tizzo

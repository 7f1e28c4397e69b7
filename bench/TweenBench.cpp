#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/time/TimerManager.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// 1000 looping float tweens advanced by one 60 fps frame of the tween phase.
void BM_Advance1000Tweens(benchmark::State& state) {
    Runtime rt;
    std::vector<float> values(1000);
    for (float& v : values)
        rt.tweens().to(nullptr, [&v] { return v; }, [&v](float n) { v = n; }, 1, 1).setLoops(-1, LoopType::Yoyo);
    rt.frames(1); // they start advancing from the next frame on
    const float dt = static_cast<float>(Runtime::kHeadlessFrame);
    for (auto _ : state) {
        rt.tweens().advance(dt, dt);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Tweens);

// The same with node move tweens bound to their nodes (target checks, world transforms).
void BM_Advance1000NodeMoves(benchmark::State& state) {
    Runtime rt;
    Node* parent = Node::create("parent");
    for (int i = 0; i < 1000; ++i)
        rt.tweens().move(*Node::create("n", parent), {1, 2, 0}, 1).setLoops(-1, LoopType::Yoyo);
    rt.frames(1);
    const float dt = static_cast<float>(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.tweens().advance(dt, dt);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000NodeMoves);

// Churn: each frame 100 short tweens are made and 100 complete (each lives 6 frames).
void BM_TweenChurn(benchmark::State& state) {
    Runtime rt;
    float sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            rt.tweens().value(nullptr, 0.0f, 1.0f, 0.1f, [&sink](float v) { sink += v; }).setEase(Ease::OutBack);
        rt.frames(1);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["live"] = static_cast<double>(rt.tweens().count());
}
BENCHMARK(BM_TweenChurn);

// A sequence per item: move, gap, callback (the flying label's shape).
void BM_Advance200Sequences(benchmark::State& state) {
    Runtime rt;
    std::vector<float> values(200);
    int calls = 0;
    for (float& v : values)
        rt.tweens()
            .sequence(nullptr)
            .append(rt.tweens().to(nullptr, [&v] { return v; }, [&v](float n) { v = n; }, 1, 0.5f))
            .appendInterval(0.4f)
            .appendCallback([&calls] { ++calls; })
            .setLoops(-1);
    rt.frames(1);
    const float dt = static_cast<float>(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.tweens().advance(dt, dt);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Advance200Sequences);

// 1000 interval timers ticking.
void BM_Advance1000Timers(benchmark::State& state) {
    Runtime rt;
    Node* owner = Node::create("owner");
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) rt.timers().every(owner, 0.05f, [&ticks] { ++ticks; });
    rt.frames(1);
    const float dt = static_cast<float>(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.timers().advance(dt, dt);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Timers);

} // namespace


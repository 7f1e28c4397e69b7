/*
 * Measures what one headless frame costs, first with nothing in the scene and then with many nodes
 * that each carry one component. framesWith builds the scene for either component type and runs
 * one untimed frame before its loop, so first-frame work stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class Spinner : public Component {
protected:
    void update() override { node().setLocalRotation(node().localRotation() + 1); }
};

class Waiter : public Component {
public:
    Routine loop() {
        // Never finishes, so every routine is still waiting when the timing ends; at 1/60 s a
        // frame, each wakes about once in 30 frames.
        for (;;) co_await waitSeconds(0.5);
    }

protected:
    void start() override { startRoutine("loop", loop()); }
};

void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt;
    for (auto _ : state) rt.frame(Runtime::kHeadlessFrame);
}
BENCHMARK(BM_EmptyFrame);

template <class C>
void framesWith(benchmark::State& state) {
    Runtime rt;
    Node* root = Node::create("root");
    for (int i = 0; i < state.range(0); ++i) Node::create("n", root)->addComponent<C>();
    rt.frame(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.frame(Runtime::kHeadlessFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ComponentsUpdating(benchmark::State& state) { framesWith<Spinner>(state); }
BENCHMARK(BM_ComponentsUpdating)->Arg(1000);

void BM_RoutinesWaiting(benchmark::State& state) { framesWith<Waiter>(state); }
BENCHMARK(BM_RoutinesWaiting)->Arg(1000);

} // namespace

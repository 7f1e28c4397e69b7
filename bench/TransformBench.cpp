#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// A chain of `depth` nodes, each turned, scaled and offset from its parent.
Node* chain(int depth) {
    Node* n = Node::create("level");
    for (int i = 1; i < depth; ++i) {
        n = Node::create("level", n);
        n->setLocalPosition({1, 2, 0});
        n->setLocalRotation(10);
        n->setLocalScale({1.01f, 0.99f, 1});
    }
    return n;
}

Node* rootOf(Node* n) {
    while (n->parent()) n = n->parent();
    return n;
}

// The worst case: the root moves every time, so the deepest node's world
// position is derived again through every level. Grows linearly with depth.
void BM_DeepPositionAfterRootMoves(benchmark::State& state) {
    Runtime rt;
    Node* leaf = chain(static_cast<int>(state.range(0)));
    Node* root = rootOf(leaf);
    float x = 0;
    for (auto _ : state) {
        root->setLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(leaf->position());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepPositionAfterRootMoves)->Arg(4)->Arg(8)->Arg(16)->Complexity(benchmark::oN);

// Nothing moved since the last read: the cached pose answers.
void BM_DeepPositionUnmoved(benchmark::State& state) {
    Runtime rt;
    Node* leaf = chain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(leaf->position());
}
BENCHMARK(BM_DeepPositionUnmoved)->Arg(4)->Arg(8)->Arg(16);

} // namespace

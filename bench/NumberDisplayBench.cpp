/*
 * Times turning one large balance into text, through GameMgr's two label conversions and through
 * BigInteger's plain ToString as a base to compare them with. Each benchmark builds its own
 * DisplayBench before its loop, so the setup is not timed.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameMgr.h"
#include "core/Sheet.h"
#include "engine/Runtime.h"
#include "engine/scene/Node.h"

namespace {

// The top bar redraws the balance ten times a second: a 60-digit balance
// through the two label conversions, with the shipped suffix list's size.
struct DisplayBench {
    engine::Runtime rt;
    GameMgr* game;
    BigInteger balance{"123456789012345678901234567890123456789012345678901234567890", 10};

    DisplayBench() {
        std::vector<std::string> units{"", "K", "M", "B", "T"};
        // Two-letter suffixes follow the five short ones until the list holds 225. That takes 220
        // pairs: 8 full rows of 26, then 12 more, ending at "il". Once the list is full, the later
        // outer letters add nothing.
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z' && units.size() < 225; ++b) units.push_back(std::string{a, b});
        auto levels = std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv("1\t1500\t0\t0\n", "levels")));
        game = engine::Node::create("GameMgr")->addComponent<GameMgr>(std::make_shared<Archive>(), levels, units);
    }
};

void BM_UnitSpaceString60Digits(benchmark::State& state) {
    DisplayBench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.game->getUnitSpaceString(b.balance, 5));
}
BENCHMARK(BM_UnitSpaceString60Digits);

void BM_UnitOnePointString60Digits(benchmark::State& state) {
    DisplayBench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.game->getUnitOnePointString(b.balance));
}
BENCHMARK(BM_UnitOnePointString60Digits);

void BM_BigIntegerToString60Digits(benchmark::State& state) {
    DisplayBench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.balance.ToString());
}
BENCHMARK(BM_BigIntegerToString60Digits);

} // namespace

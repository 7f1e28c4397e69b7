/*
 * Times saving and loading one late-game record: encoding it in memory, decoding those bytes, and
 * writing it to disk through BinarySaver. A figure from an external Mono program stands beside
 * them for comparison. The C++ benchmarks take their record from lateGame before the loop, so
 * building it is not timed.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "save/ArchiveCodec.h"
#include "save/BinarySaver.h"

namespace {

// A late-game save: 45 lines and 5 boosts. The .NET benchmark program builds
// the same record.
Archive lateGame() {
    Archive a;
    a.level = 120;
    a.gold = "123456789012345678901234567890";
    a.needExp = "98765432109876543210";
    a.loginNum = 40;
    a.lastOffLineTime = 638000000000000000;
    a.birthDay = "20240101";
    a.preLoginDay = "20240301";
    a.preAutoOpenEvaluateTime = "20240201";
    a.engineDic = std::make_shared<EngineDic>();
    for (int i = 1; i <= 45; ++i)
        (*a.engineDic)[i] = std::make_shared<EngineInfo>(EngineInfo{i, 50 + i, 40 + i, 30 + i, 2, 0, 0, false});
    a.buffLst = std::make_shared<BuffList>();
    for (int i = 1; i <= 5; ++i)
        a.buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType(i), 60 * i, 120 * i}));
    return a;
}

void BM_SaveEncode(benchmark::State& state) {
    const Archive a = lateGame();
    std::string out;
    for (auto _ : state) {
        ArchiveCodec::encode(a, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the final size of out once per iteration, which is right only while encode replaces
    // the contents instead of appending.
    state.SetBytesProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
    const std::string bytes = ArchiveCodec::encode(lateGame());
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ArchiveCodec::decode(bytes, error));
}
BENCHMARK(BM_SaveDecode);

// Encode plus the synced write, the backup and the rename, on the temp
// directory's file system.
void BM_SaveToDisk(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "beltworks-save-bench";
    std::filesystem::create_directories(dir);
    const Archive a = lateGame();
    BinarySaver saver;
    std::string error;
    for (auto _ : state)
        if (!saver.SerializeObject(a, dir / "AAAA", error)) state.SkipWithError(error.c_str());
    // Removes the whole directory, so whatever the saver left beside AAAA goes too and the next
    // call starts with an empty one.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// .NET's binary formatter on the same record, timed inside Mono after
// warm-up; reported as its time per save.
void BM_MonoBinaryFormatterEncode(benchmark::State& state) {
    const std::string mono = BELTWORKS_MONO, exe = BELTWORKS_INTEROP_INT;
    // Without Mono or the program, this benchmark is skipped with a message and the others still
    // run.
    if (mono.empty() || !std::filesystem::exists(exe)) {
        state.SkipWithError("mono or the interop program is missing (build the tests, run scripts/setup)");
        return;
    }
    for (auto _ : state) {
        const std::string cmd = "'" + mono + "' '" + exe + "' bench 5000";
        // The deleter closes the pipe and waits for the program on every way out, the early return
        // included.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        double nsPerOp = 0;
        if (!pipe || std::fscanf(pipe.get(), "%lf", &nsPerOp) != 1) {
            state.SkipWithError("the Mono benchmark did not report");
            return;
        }
        // The program reports nanoseconds and the library wants seconds: 1500 becomes 0.0000015,
        // shown as 1.5 microseconds.
        state.SetIterationTime(nsPerOp * 1e-9);
    }
}
// Manual time keeps the launch of Mono out of the figure.
BENCHMARK(BM_MonoBinaryFormatterEncode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace

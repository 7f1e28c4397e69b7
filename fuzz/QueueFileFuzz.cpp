// The analytics queue's SQLite file as the game finds it at start: whatever
// it holds, the queue opens (set aside when foreign) and takes events.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "platform/AnalyticsQueue.h"

namespace {
std::filesystem::path dir;
}

// The process id in the directory name keeps fuzzers running side by side from overwriting each
// other's database.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    dir = base / ("beltworks-fuzz-queue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    // SQLite can leave side files such as a journal next to the database, so the directory is
    // emptied before each input; a leftover would let one input change the result of the next.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
    const auto file = dir / "analytics_queue.sqlite";
    // The temporary stream closes at the end of this statement, so the bytes have reached the file
    // before the queue opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    AnalyticsQueue queue(file, 16);
    fuzz::require(queue.usable());
    const std::size_t before = queue.size();
    for (const auto& entry : queue.oldest(32)) fuzz::require(entry.body.size() <= AnalyticsQueue::kMaxEventBytes);
    fuzz::require(queue.push("{\"event\":\"fuzz\"}"));
    // The queue is capped at 16: 5 events become 6, while a full 16 stay 16 after the push.
    fuzz::require(queue.size() == std::min<std::size_t>(before + 1, 16));
    return 0;
}

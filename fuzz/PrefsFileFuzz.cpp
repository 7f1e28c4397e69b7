// The preference file prefs.json as the game finds it at start: any content
// is either read or set aside, and the store then writes a file it reads back.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/storage/Prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::filesystem::path dataDir;
// Never destroyed: at exit it would outlive the engine's own statics.
engine::Runtime* runtime = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    // Every write is synced to disk; in memory that costs nothing.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    dataDir = base / ("beltworks-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    runtime = new engine::Runtime(options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
        if (entry.path().filename() != "device-id") std::filesystem::remove(entry.path(), ec);
    std::ofstream(dataDir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::Prefs prefs(*runtime);
    (void)prefs.getIntWithin("languageID", 0, 8, 1);
    (void)prefs.getString("EnginData");
    (void)prefs.getFloat("volume");
    prefs.setInt("soundOpen", 1);
    engine::Prefs reread(*runtime);
    fuzz::require(reread.getInt("soundOpen", 0) == 1);
    return 0;
}

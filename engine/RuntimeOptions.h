#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// What the runtime needs to know about its host before the first frame.
struct RuntimeOptions {
    std::filesystem::path dataDir;   // the app's private data directory (created if missing)
    std::filesystem::path assetsDir; // built asset packages and other read-only files
    int screenWidth = 1080;          // pixels; portrait
    int screenHeight = 1920;
    float dpi = 0;                   // 0: unknown
    std::string language = "English"; // the device language name; empty: from the environment
    std::uint32_t seed = 0;           // 0: seed from the wall clock
    std::string appId = "com.beltworks.game";
    std::string productName = "Beltworks";
    bool headless = true;
};

} // namespace engine

#pragma once
// Test helpers shared by the storage, device, resources and audio tests.
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/RuntimeOptions.h"
#include "engine/log/Log.h"

namespace testsupport {

// A folder name under the system temp folder that no other test process
// uses: CTest runs test cases side by side.
inline std::filesystem::path uniqueTempPath(const std::string& name) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("beltworks-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// A fresh data directory under the system temp folder, removed with the object.
struct TempDataDir {
    std::filesystem::path path;

    TempDataDir() : path(uniqueTempPath("test")) { std::filesystem::remove_all(path); }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    engine::RuntimeOptions options() const {
        engine::RuntimeOptions o;
        o.dataDir = path;
        o.seed = 1;
        return o;
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        return names;
    }
};

// Collects log lines at or above `level` while it lives (the log's own
// default, info, unless asked for more).
struct LogCapture {
    struct Line {
        engine::Log::Level level;
        std::string text;
    };
    std::vector<Line> lines;
    engine::Log::Level previousMin;
    engine::Log::Sink previous;

    explicit LogCapture(engine::Log::Level level = engine::Log::Level::Info) : previousMin(engine::Log::minLevel()) {
        engine::Log::setMinLevel(level);
        previous = engine::Log::setSink([this](engine::Log::Level l, std::string_view t) { lines.push_back({l, std::string(t)}); });
    }
    ~LogCapture() {
        engine::Log::setSink(std::move(previous));
        engine::Log::setMinLevel(previousMin);
    }
    bool contains(engine::Log::Level level, std::string_view part) const {
        for (const auto& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace testsupport

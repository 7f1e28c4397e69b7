/*
 * Builds save records with known contents and moves raw bytes between strings and files, so that
 * save tests can encode a record, store it and compare what comes back. Equal counts give equal
 * records; only the directory name is random.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "save/Archive.h"

namespace savetest {

// A record with `lines` production lines and `buffs` boosts, every member set.
inline Archive sampleArchive(int lines = 3, int buffs = 2) {
    Archive a;
    a.level = 42;
    a.gold = "123456789012345678901234567890";
    a.needExp = "77";
    a.loginNum = 9;
    a.lastOffLineTime = 638400000000000000;
    a.useBuffNum = 3;
    // Made even for a count of 0, so the record then holds an empty dictionary, not a null one.
    a.engineDic = std::make_shared<EngineDic>();
    for (int i = 1; i <= lines; ++i)
        (*a.engineDic)[i] = std::make_shared<EngineInfo>(EngineInfo{i, 10 + i, 20 + i, 30 + i, 2, i % 3, i % 4, i % 2 == 0});
    a.buffLst = std::make_shared<BuffList>();
    for (int i = 0; i < buffs; ++i)
        a.buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType(i % 7), 60 * i, 120}));
    a.guideIndex = 5;
    a.secretAgree = true;
    a.virusAccelerateNum = 1;
    a.productivityAccelerateNum = 2;
    a.mysteriousGiftNum = 3;
    a.superAccelerateNum = 4;
    a.mysteriousStatueNum = 5;
    a.isEvaluate = true;
    a.rejectEvaluateNum = 6;
    a.birthDay = "20240101";
    a.preLoginDay = "20240305";
    a.loginDay = 11;
    a.preAutoOpenEvaluateTime = "20240201";
    a.totalResetCount = 2;
    a.isNewPlayer = true;
    return a;
}

// A fresh directory under the system temp dir, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("beltsave-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file; the temporary stream closes within the statement, so the bytes are out
// before another program is started to read them.
inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace savetest

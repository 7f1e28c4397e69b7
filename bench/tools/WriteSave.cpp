// Writes a save with the first N lines unlocked at full production, past the
// tutorial and the start dialogs, so whole-process benchmarks can run the real
// game at a given size: `beltworks_bench_save DIR N`.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "save/Archive.h"
#include "save/ArchiveMgr.h"
#include "save/BinarySaver.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: beltworks_bench_save DIR LINES\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int lines = std::stoi(argv[2]);
    Archive a;
    a.level = lines;
    a.gold = "1000";
    a.needExp = "1000000000000";
    a.guideIndex = 100;
    a.secretAgree = true;
    a.birthDay = "20240101";
    a.preLoginDay = "20240101";
    a.engineDic = std::make_shared<EngineDic>();
    a.buffLst = std::make_shared<BuffList>();
    for (int id = 1; id <= lines; ++id)
        (*a.engineDic)[id] = std::make_shared<EngineInfo>(EngineInfo{id, 1, 100, 2, EngineInfo::kUnlocked, 0, 0, false});
    std::filesystem::create_directories(dir);
    std::string error;
    if (!BinarySaver().SerializeObject(a, dir / ArchiveMgr::ArchiveName, error)) {
        std::cerr << "beltworks_bench_save: " << error << '\n';
        return 1;
    }
    return 0;
}

// Writes a save file ("AAAA") from a short JSON description, so scripts can
// start the game at any point of a player's progress without touching code:
//   beltworks_makesave DATA_DIR DESCRIPTION.json
// {"level": 40, "gold": "123…", "guideIndex": 5, "secretAgree": true, "birthDay": "20261201",
//  "lines": [{"id": 1, "earnLv": 100, "productivityLv": 50, "beltLv": 20, "state": 2}, …],
//  "buffs": [{"type": 2, "times": 30, "totalTime": 60}, …], "savedSecondsAgo": 10}
// Members left out keep a new game's values; without "savedSecondsAgo" the
// save is from long ago (its timed boosts end with that absence).
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameDataUtils.h"
#include "platform/TimeHelper.h"
#include "save/Archive.h"
#include "save/BinarySaver.h"
#include "save/EventBuffInfo.h"

namespace {

Archive archiveOf(const nlohmann::json& j) {
    Archive a;
    a.level = j.value("level", a.level);
    a.gold = j.value("gold", a.gold);
    a.needExp = j.value("needExp", a.needExp);
    a.loginNum = j.value("loginNum", 1);
    a.guideIndex = j.value("guideIndex", a.guideIndex);
    a.secretAgree = j.value("secretAgree", a.secretAgree);
    a.isEvaluate = j.value("isEvaluate", a.isEvaluate);
    a.totalResetCount = j.value("totalResetCount", a.totalResetCount);
    if (j.contains("birthDay")) a.birthDay = j.at("birthDay").get<std::string>();
    a.engineDic = std::make_shared<EngineDic>();
    a.buffLst = std::make_shared<BuffList>();
    for (const auto& line : j.value("lines", nlohmann::json::array())) {
        auto info = std::make_shared<EngineInfo>();
        info->id = line.at("id").get<int>();
        info->earnLv = line.value("earnLv", 1);
        info->productivityLv = line.value("productivityLv", 1);
        info->beltLv = line.value("beltLv", 1);
        info->state = line.value("state", EngineInfo::kUnlocked);
        info->resetCount = line.value("resetCount", 0);
        info->isUnlockBoosterButton = line.value("isUnlockBoosterButton", true);
        (*a.engineDic)[info->id] = info;
    }
    for (const auto& buff : j.value("buffs", nlohmann::json::array()))
        a.buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{
            static_cast<gameEventType>(buff.at("type").get<int>()), buff.at("times").get<int>(),
            buff.value("totalTime", buff.at("times").get<int>())}));
    if (j.contains("savedSecondsAgo")) {
        // Saves stamp local-clock ticks; the tool runs without the game's clock.
        using namespace std::chrono;
        const auto now = TimeHelper::toLocal(system_clock::now()).time_since_epoch();
        const std::int64_t ticks =
            GameDataUtils::TicksAt1970 + duration_cast<duration<std::int64_t, std::ratio<1, GameDataUtils::TicksPerSecond>>>(now).count();
        a.lastOffLineTime = ticks - j.at("savedSecondsAgo").get<std::int64_t>() * GameDataUtils::TicksPerSecond;
    }
    return a;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: beltworks_makesave DATA_DIR DESCRIPTION.json\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "beltworks_makesave: cannot read " << argv[2] << "\n";
        return 2;
    }
    try {
        const Archive archive = archiveOf(nlohmann::json::parse(in));
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        std::string error;
        if (!BinarySaver().SerializeObject(archive, dir / "AAAA", error)) {
            std::cerr << "beltworks_makesave: " << error << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "beltworks_makesave: " << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

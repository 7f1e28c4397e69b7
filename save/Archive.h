#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/EngineInfo.h"
#include "save/EventBuffInfo.h"

using EngineDic = std::map<int, std::shared_ptr<EngineInfo>>;
using BuffList = std::vector<std::shared_ptr<EventBuffInfo>>;

// The player's progress as one record. The game state holds the same map and
// list objects, so a save writes them as they are. Absent members (null
// references in the file) are empty pointers and empty optionals.
struct Archive {
    int level = 1;
    std::string gold = "0";
    std::string needExp = "0";
    int loginNum = 0;
    std::int64_t lastOffLineTime = 0; // local-clock ticks, 100 ns since 0001-01-01
    int useBuffNum = 0;
    std::shared_ptr<EngineDic> engineDic;
    std::shared_ptr<BuffList> buffLst;
    int guideIndex = 0;
    bool secretAgree = false;
    int virusAccelerateNum = 0;
    int productivityAccelerateNum = 0;
    int mysteriousGiftNum = 0;
    int superAccelerateNum = 0;
    int mysteriousStatueNum = 0;
    bool isEvaluate = false;
    int rejectEvaluateNum = 0;
    std::optional<std::string> birthDay;
    std::optional<std::string> preLoginDay;
    int loginDay = 0;
    std::optional<std::string> preAutoOpenEvaluateTime;
    int totalResetCount = 0;
    bool isNewPlayer = false;
};

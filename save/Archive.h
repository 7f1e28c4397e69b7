#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/EngineDic.h"
#include "save/EngineInfo.h"
#include "save/EventBuffInfo.h"
#include "save/RecordFields.h"
#include "save/UnknownMember.h"

using BuffList = std::vector<std::shared_ptr<EventBuffInfo>>;

// The player's progress as one record, its fields in file order. The last
// column says where a field lives while the game runs: `live` ones in the
// game state, which copies them out at start and back in at every save;
// `kept` ones only here. The game state holds the same map and list objects,
// so a save writes them as they are. Absent members (null references in the
// file) are empty pointers and empty optionals.
#define BELT_ARCHIVE_FIELDS(X)                                                                 \
    X(int, level, 1, live)                                                                     \
    X(std::string, gold, "0", live)                                                            \
    X(std::string, needExp, "0", live)                                                         \
    X(int, loginNum, 0, live)                                                                  \
    X(std::int64_t, lastOffLineTime, 0, live) /* local-clock ticks, 100 ns since 0001-01-01 */ \
    X(int, useBuffNum, 0, live)                                                                \
    X(std::shared_ptr<EngineDic>, engineDic, {}, live)                                         \
    X(std::shared_ptr<BuffList>, buffLst, {}, live)                                            \
    X(int, guideIndex, 0, live)                                                                \
    X(bool, secretAgree, false, live)                                                          \
    X(int, virusAccelerateNum, 0, live)                                                        \
    X(int, productivityAccelerateNum, 0, live)                                                 \
    X(int, mysteriousGiftNum, 0, live)                                                         \
    X(int, superAccelerateNum, 0, live)                                                        \
    X(int, mysteriousStatueNum, 0, live)                                                       \
    X(bool, isEvaluate, false, live)                                                           \
    X(int, rejectEvaluateNum, 0, live)                                                         \
    X(std::optional<std::string>, birthDay, {}, kept)                                          \
    X(std::optional<std::string>, preLoginDay, {}, kept)                                       \
    X(int, loginDay, 0, kept)                                                                  \
    X(std::optional<std::string>, preAutoOpenEvaluateTime, {}, live)                           \
    X(int, totalResetCount, 0, live)                                                           \
    X(bool, isNewPlayer, false, live)

struct Archive {
    BELT_RECORD(BELT_ARCHIVE_FIELDS)
    // Members of the file that no field above matches, in file order.
    std::vector<UnknownMember> unknownMembers;
};

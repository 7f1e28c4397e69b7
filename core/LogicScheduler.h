#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleUnit.h"
#include "engine/scene/Ref.h"

class GameMgr;

// Delayed calls counted in logic frames of the game state's frame counter.
// A keyed call re-armed from its own callback keeps exactly one entry; one
// re-armed from outside while pending sits in the list twice and fires twice.
class LogicScheduler {
public:
    using Units = std::vector<std::shared_ptr<ScheduleUnit>>;

    // The clock owner; looked up again (GameMgr::getInst) whenever it is gone.
    explicit LogicScheduler(GameMgr* mapInstance = nullptr);

    // Due after ceil(60 * delay) frames. A non-empty key re-arms the first unit
    // with that key; the unit is appended to the list in every case.
    void Schedule(std::function<void()> callback, float delay, std::string key = "");
    // Removes the first unit with this key; an empty key removes nothing.
    void UnSchedule(std::string_view key);
    // One firing pass; the argument is not used (the clock is the game state's counter).
    void OnLoginLoop(int logicFrameIndex = 0);

    const Units& units() const { return mScheduleList; }
    int currentLoopIndex() const { return currLogicLoopIndex; }

private:
    GameMgr* clockOwner();
    int clockNow();
    void removeFirst(const std::shared_ptr<ScheduleUnit>& unit);

    Units mScheduleList; // the same unit may appear twice
    int currLogicLoopIndex = 0;
    engine::Ref<GameMgr> mapInstance;
    std::shared_ptr<ScheduleUnit> tempScheduleUnit;
};

#include "core/LogicScheduler.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "platform/TimeHelper.h"

LogicScheduler::LogicScheduler(GameMgr* mapInstance) : mapInstance(mapInstance) {}

GameMgr* LogicScheduler::clockOwner() {
    if (!mapInstance) mapInstance = GameMgr::getInst();
    return mapInstance.get();
}

int LogicScheduler::clockNow() {
    GameMgr* owner = clockOwner();
    return owner ? owner->logicLoopIndex() : 0;
}

void LogicScheduler::Schedule(std::function<void()> callback, float delay, std::string key) {
    if (!callback) return;
    std::shared_ptr<ScheduleUnit> unit;
    if (!key.empty()) {
        auto found = std::find_if(mScheduleList.begin(), mScheduleList.end(),
                                  [&](const auto& u) { return u->key == key; });
        if (found != mScheduleList.end()) unit = *found;
    }
    if (!unit) unit = std::make_shared<ScheduleUnit>();
    unit->endFrameIndex = clockNow() + TimeHelper::TotalCaculateLogicFrameCount(delay);
    unit->callback = std::move(callback);
    unit->key = std::move(key);
    // Appended even when re-armed: a self re-arm is balanced by the pass
    // removing one occurrence after the callback.
    mScheduleList.push_back(std::move(unit));
}

void LogicScheduler::UnSchedule(std::string_view key) {
    if (key.empty()) return;
    auto found = std::find_if(mScheduleList.begin(), mScheduleList.end(), [&](const auto& u) { return u->key == key; });
    if (found != mScheduleList.end()) mScheduleList.erase(found);
}

void LogicScheduler::removeFirst(const std::shared_ptr<ScheduleUnit>& unit) {
    auto found = std::find(mScheduleList.begin(), mScheduleList.end(), unit);
    if (found != mScheduleList.end()) mScheduleList.erase(found);
}

void LogicScheduler::OnLoginLoop(int) {
    currLogicLoopIndex = clockNow();
    // Callbacks may schedule and unschedule, so the length is read every step.
    for (std::size_t i = 0; i < mScheduleList.size();) {
        tempScheduleUnit = mScheduleList[i];
        if (currLogicLoopIndex < tempScheduleUnit->endFrameIndex) {
            ++i;
            continue;
        }
        auto unit = tempScheduleUnit;
        // A copy, because the callback may re-arm its own unit and replace it.
        if (auto callback = unit->callback) callback();
        removeFirst(unit);
    }
    tempScheduleUnit.reset();
}

#pragma once
#include <functional>

#include "core/BeltUpType.h"

class GameMgr;

// Where the game state calls into systems that plug in later (factory floor,
// offline earnings, platform helper, screen manager). Each slot is set by the
// system that owns the behaviour; an empty slot does nothing.
struct GameMgrHooks {
    // Factory floor: offer line `id`, showing `level` as its unlock level.
    std::function<void(int id, int level)> unlockEngine;
    // Offline earnings: measure the absence when the game state is created.
    std::function<void(GameMgr&)> setOfflineSecond;
    // Platform helper: a new login day within the first week of play.
    std::function<void(int days, int level, int maxUnlockEngineID)> everydayLoginEvent;
    // Screen manager: the rating prompt after two minutes of play when one is waiting...
    std::function<bool()> haveWaitEvaluate;
    std::function<void()> createEvaluate;
    // ...and its automatic opening after ten minutes.
    std::function<void()> autoOpenEvaluateUI;
    // Factory floor: redraw one upgrade axis of a line after an upgrade attempt.
    std::function<void(int id, BeltUpType type)> updateEngine;
};

/*
 * Counts failures since the last good save and picks the log level by whether their kind is new; a
 * success resets everything, so the same kind is reported as an error again later.
 */
#include "save/SaveHealth.h"

#include "engine/log/Log.h"

std::string SaveHealth::kindOf(const std::string& error) {
    // The last separator counts: "write a: b: full" gives "full".
    const auto colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

void SaveHealth::failed(const std::string& error) {
    ++failedSaves_;
    lastReason_ = kindOf(error);
    if (kindsLogged_.insert(lastReason_).second)
        engine::Log::error(">>>> the game cannot be saved (" + error + "); progress since the last save is kept in memory and saving is retried");
    else
        engine::Log::debug(">>>> save failed again: " + error);
}

void SaveHealth::succeeded() {
    if (failedSaves_ > 0)
        engine::Log::info(">>>> saving works again after " + std::to_string(failedSaves_) + " failed save(s)");
    failedSaves_ = 0;
    kindsLogged_.clear();
    lastReason_.clear();
}

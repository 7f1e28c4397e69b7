/*
 * Turns game happenings into analytics design events and passes attribution events to the native
 * SDK. A plain event goes through filteredEvent, which may hold it back during the tutorial, then
 * send, which makes sure a client is installed and initialized before adding it. The static path
 * needs no helper object, so events can go out before awake. Player figures are read through the
 * PlayerStatsSeam at the moment of each report.
 */
#include "platform/PlatformHelper.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Seam.h"
#include "engine/time/WallClock.h"
#include "platform/AnalyticsSettings.h"
#include "platform/EventButtonSeam.h"
#include "platform/JsonlAnalyticsClient.h"
#include "platform/NativeSdk.h"
#include "platform/PlayerStatsSeam.h"

namespace {

// First value of each bucket, in order; the bucket is the index of the last one reached.
template <std::size_t N>
int bucketOf(int value, const std::array<int, N>& starts) {
    // Counts the starts not greater than value, so the array must ascend. With {1, 6, 11, 31, 61},
    // 6 has reached two starts and gives 2, while 0 gives 0.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), value) - starts.begin());
}

// Looked up on every call, because who answers changes once a game state exists.
PlayerStatsSeam& player() { return engine::Seam<PlayerStatsSeam>::get(); }

const char* playerDimension() { return player().isNewPlayer() ? PlatformHelper::kNewPlayer : PlatformHelper::kOldPlayer; }

} // namespace

bool PlatformHelper::passesTutorialFilter(std::string_view eventName, int guideIndex) {
    // At step 4 an ordinary event is still held back; step 5 lets it through. A name shorter than
    // five characters is no problem, as substr stops at its end.
    return guideIndex > 4 || eventName.substr(0, 5) == "Guide";
}

int PlatformHelper::countBucket(int count) {
    static constexpr std::array<int, 5> starts = {1, 6, 11, 31, 61};
    return bucketOf(count, starts);
}

int PlatformHelper::levelBucket(int level) {
    static constexpr std::array<int, 7> starts = {5, 11, 21, 41, 81, 121, 181};
    // 4 gives 0, 5 gives 1 and 228 gives 7; 229 is reported as 229, which cannot collide with a
    // bucket number.
    return level >= 229 ? level : bucketOf(level, starts);
}

int PlatformHelper::lineBucket(int engineLv) {
    static constexpr std::array<int, 6> starts = {4, 7, 13, 21, 31, 41};
    // The same scheme for lines: 3 gives 0, 44 gives 6 and 45 stays 45.
    return engineLv >= 45 ? engineLv : bucketOf(engineLv, starts);
}

void PlatformHelper::startAnalytics() {
    if (!AnalyticsClient::current()) {
        const engine::Runtime& runtime = engine::Runtime::get();
        // The client may be asked for the time after the runtime is gone, so the clock function
        // checks on each call and falls back to the system clock.
        AnalyticsClient::install(std::make_shared<JsonlAnalyticsClient>(runtime.options().dataDir, [] {
            return engine::Runtime::exists() ? engine::Runtime::get().clock().now() : std::chrono::system_clock::now();
        }));
    }
    AnalyticsClient* client = AnalyticsClient::current();
    // send comes through here for every event, so the keys are loaded and the client initialized
    // only while it is not yet set up.
    if (client->initialized()) return;
    client->setCustomDimension01(playerDimension());
    const AnalyticsSettings keys = AnalyticsSettings::load();
    client->initialize(keys.gameKey, keys.secretKey);
}

void PlatformHelper::send(const std::string& eventName) {
    startAnalytics();
    AnalyticsClient::current()->addDesignEvent(eventName);
}

void PlatformHelper::filteredEvent(const std::string& eventName) {
    if (passesTutorialFilter(eventName, player().guideIndex())) send(eventName);
}

void PlatformHelper::awake() {
    instance = this;
    startAnalytics();
    // The dimension follows the archive each time the play scene starts.
    AnalyticsClient::current()->setCustomDimension01(playerDimension());
}

void PlatformHelper::start() {
    // One finger steers the whole game.
    engine::Runtime::get().input().setMultiTouchEnabled(false);
}

void PlatformHelper::onDestroy() {
    // If a newer helper has already taken over the instance, destroying this one must not clear
    // it.
    if (instance.get() == this) instance = nullptr;
}

void PlatformHelper::GADesignEvent(const std::string& eventName) { filteredEvent(eventName); }

void PlatformHelper::GADesignEvent(const std::string& eventName, long long v) {
    // "Name" with 3 is sent as "Name:3", going straight to send past the tutorial filter.
    send(eventName + ":" + std::to_string(v));
}

void PlatformHelper::faceBookEvent(const std::string& jsonStr) {
    // The SDK object is fetched afresh for every call, as the native side expects.
    if (NativeSdk* sdk = NativeSdk::aa()) sdk->hh(jsonStr);
    else engine::Log::warn("faceBookEvent: no native SDK; dropped " + jsonStr);
}

bool PlatformHelper::isEU() {
    NativeSdk* sdk = NativeSdk::aa();
    return !sdk || sdk->isEU() != "0";
}

void PlatformHelper::AGEverydayLoginEvent(int day, int level, int engineLv) {
    const std::string prefix = "Day" + std::to_string(day) + "Start_";
    GADesignEvent(prefix + "PlayerLevel:" + std::to_string(levelBucket(level)));
    GADesignEvent(prefix + "UnlockLine:" + std::to_string(lineBucket(engineLv)));
}

void PlatformHelper::AGDragEvent() {
    // 12 drags are reported as bucket 3. Without a game state the counter is not live, so nothing
    // is sent.
    if (player().hasGameState()) GADesignEvent("WhenKill_Drag_Num:" + std::to_string(countBucket(player().dragNum())));
}

void PlatformHelper::AGLvUpEvent() {
    if (player().hasGameState())
        GADesignEvent("WhenKill__LineLvUp_Num:" + std::to_string(countBucket(player().upEngineNum())));
}

void PlatformHelper::applicationQuit() {
    if (!player().hasGameState()) return;
    // Both reports read the leave counters, so they must come before the reset.
    AGDragEvent();
    AGLvUpEvent();
    // The counters cover the span since the app last went to the background.
    player().resetLeaveCounters();
    const bool buffWaiting = engine::Seam<EventButtonSeam>::get().havaNoUseBuff();
    // 0 means an unused buff is still waiting, 1 that none is.
    GADesignEvent(std::string("WhenKill_IsBuff:") + (buffWaiting ? "0" : "1"));
}

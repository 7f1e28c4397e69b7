#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The game's one facade for analytics design events, attribution events to
// the native SDK and the EU query. It keeps no state of its own: the counters
// it reports live in the game state. Create it before the game state, which
// reports to it while starting.
class PlatformHelper : public engine::Component {
public:
    static PlatformHelper* getInst() { return instance.get(); }

    // The filtered path of GADesignEvent, also for events from before the
    // helper exists (the archive's, at launch): they still go out.
    static void filteredEvent(const std::string& eventName);
    // Past the tutorial filter: for what happens before any progress exists.
    static void unfilteredEvent(const std::string& eventName) { send(eventName); }

    // Held back until the tutorial has passed step 4, except tutorial events ("Guide...").
    void GADesignEvent(const std::string& eventName);
    // eventName + ":" + v, never held back.
    void GADesignEvent(const std::string& eventName, long long v);
    // An attribution event, passed to the SDK as it is.
    void faceBookEvent(const std::string& jsonStr);
    // True unless the device answers "0" (outside the European Union); true without an SDK.
    bool isEU();
    // The two start-of-day events for the first week of play.
    void AGEverydayLoginEvent(int day, int level, int engineLv);
    // The report when the app goes to the background or quits; resets the counters it reports.
    void applicationQuit();
    void AGDragEvent();
    void AGLvUpEvent();

    // Kept for their callers; they send nothing.
    void GABuffEvent(int /*buffType*/, int /*state*/) {}
    void showBanner(bool /*show*/) {}
    void umengLevel(int /*state*/, int /*levelId*/) {}
    void umengEventByName(const std::string& /*evtName*/) {}

    // --- the rules, for the operations above
    static bool passesTutorialFilter(std::string_view eventName, int guideIndex);
    // Bucket of a swipe or upgrade count: 0, 1-5, 6-10, 11-30, 31-60, 61+ -> 0..5.
    static int countBucket(int count);
    // Bucket of the player level: below 5 -> 0 ... 181-228 -> 7, from 229 on the level itself.
    static int levelBucket(int level);
    // Bucket of the highest unlocked line: up to 3 -> 0 ... 41-44 -> 6, from 45 on the id itself.
    static int lineBucket(int engineLv);

    static constexpr const char* kNewPlayer = "newPlayer";
    static constexpr const char* kOldPlayer = "oldPlayer";

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    static void send(const std::string& eventName);
    // Installs the built-in client when none is, and sets it up once.
    static void startAnalytics();

    inline static engine::Ref<PlatformHelper> instance;
};

#pragma once
#include <functional>
#include <string>

// What the game asks of the rewarded-video supervisor: is a video ready, and
// show one. Until the supervisor is connected (set), the default gateway
// answers that no video is ready and never shows one.
class AdsGateway {
public:
    virtual ~AdsGateway() = default;

    // `finished` runs once the player has watched the video to the end.
    virtual bool HasVideoADS() { return false; }
    virtual void ShowADS(int adType, int place, std::function<void()> finished) {
        (void)adType, (void)place, (void)finished;
    }
    // A video is on screen; it ends watched (its `finished` ran) or closed early.
    virtual bool ADSPlaying() { return false; }
    // A reward dialog opened; the name is the kind of dialog ("offLineTip").
    virtual void ShowAdScene(const std::string& name) { (void)name; }

    static AdsGateway& get() { return current ? *current : fallback(); }
    // Not owned; null restores the default.
    static void set(AdsGateway* gateway) { current = gateway; }

private:
    static AdsGateway& fallback() {
        static AdsGateway none;
        return none;
    }
    inline static AdsGateway* current = nullptr;
};

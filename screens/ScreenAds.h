#pragma once
#include <functional>
#include <string>

// What the screens ask of the ads supervisor: is a rewarded video ready, show
// one, and which screen is up. Until the supervisor is connected (set), the
// default answers that no video is ready, never shows one and ignores scenes.
class ScreenAds {
public:
    virtual ~ScreenAds() = default;

    virtual bool HasVideoADS() { return false; }
    // `isfinish` runs once the player has watched the video to the end.
    virtual void ShowADS(int adType, int place, std::function<void()> isfinish) {
        (void)adType, (void)place, (void)isfinish;
    }
    virtual void ShowAdScene(const std::string& name) { (void)name; }

    static ScreenAds& get() { return current ? *current : fallback(); }
    // Not owned; null restores the default.
    static void set(ScreenAds* ads) { current = ads; }

private:
    static ScreenAds& fallback() {
        static ScreenAds none;
        return none;
    }
    inline static ScreenAds* current = nullptr;
};

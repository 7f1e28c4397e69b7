#pragma once
#include <functional>

#include "engine/scene/Component.h"

// The overlay a reward dialog shows while no rewarded video is ready: it asks
// once a second, on the game state's scheduler, and shows the video as soon
// as one is ready. After its last check it gives up and hides, and the reward
// is not granted; so it does when the video it started is closed early.
class LoadingADSPanel : public engine::Component {
public:
    static constexpr const char* kLoopKey = "LoopTimeText";

    // Shows the overlay and checks at once.
    void OnLoading();
    void hide();

    // With 5 the overlay checks at 0, 1, … 6 seconds.
    float originTime = 5;
    float cacularTime = 8;
    // The reward, run once the video has been watched.
    std::function<void()> _callback;
    // Status: 1 = no video became ready, 3 = video watched.
    std::function<void(int)> GACallBack;

protected:
    void onDisable() override;

private:
    void LoopTimeText();
    void checkVideoEnded();
    void videoFinished();
    void report(int status) const;
};

#pragma once
#include "platform/AdsGateway.h"

class SDKSupervisor;

// Points the game's rewarded-video requests (the wait overlay, the reward
// dialogs) at the ads supervisor for as long as the supervisor lives.
class SupervisorAds final : public AdsGateway {
public:
    explicit SupervisorAds(SDKSupervisor& supervisor);
    ~SupervisorAds() override;

    bool HasVideoADS() override;
    void ShowADS(int adType, int place, std::function<void()> finished) override;
    bool ADSPlaying() override;
    void ShowAdScene(const std::string& name) override;

private:
    SDKSupervisor& supervisor_;
};

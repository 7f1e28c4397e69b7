#pragma once
#include "platform/SDKSupervisor.h"

// The game's one ads supervisor; every caller reaches it through `_ins`.
// It shows rewarded videos only: banners and interstitials complete at once.
class SDKSupervisorDemo : public SDKSupervisor {
public:
    using SDKSupervisor::SDKSupervisor;
    using SDKSupervisor::ShowADS;

    static SDKSupervisorDemo* _ins;

    void InitSDKDemoInLoadingScreen() override;
    void init() override;
    void ShowADS(int adType, int adPlace, Callback isfinish) override;

protected:
    void onDestroy() override;
};

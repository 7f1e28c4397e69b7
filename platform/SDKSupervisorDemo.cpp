/*
 * A supervisor that publishes itself through _ins, leaves the day hook empty and finishes ad kinds
 * 0 and 1 at once, handing other requests to the base class.
 */
#include "platform/SDKSupervisorDemo.h"

SDKSupervisorDemo* SDKSupervisorDemo::_ins = nullptr;

void SDKSupervisorDemo::InitSDKDemoInLoadingScreen() {
    // The game counts days elsewhere; the hook stays empty.
    CaculateDayAction([](int) {});
    SDKSupervisor::InitSDKDemoInLoadingScreen();
}

void SDKSupervisorDemo::init() {
    _ins = this;
    SDKSupervisor::init();
}

void SDKSupervisorDemo::ShowADS(int adType, int adPlace, Callback isfinish) {
    if (adType == 0 || adType == 1) {
        // The callback runs before ShowADS returns, with no SDK request.
        if (isfinish) isfinish();
        return;
    }
    SDKSupervisor::ShowADS(adType, adPlace, std::move(isfinish));
}

void SDKSupervisorDemo::onDestroy() {
    if (_ins == this) _ins = nullptr;
    SDKSupervisor::onDestroy();
}

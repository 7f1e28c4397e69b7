/*
 * Registers itself as the game's AdsGateway and forwards each request to the supervisor, which is
 * held by reference and must outlive it.
 */
#include "platform/SupervisorAds.h"

#include "platform/SDKSupervisor.h"

SupervisorAds::SupervisorAds(SDKSupervisor& supervisor) : supervisor_(supervisor) { AdsGateway::set(this); }

SupervisorAds::~SupervisorAds() {
    // Destroying an older instance after a newer one has registered leaves the newer one in place.
    if (&AdsGateway::get() == this) AdsGateway::set(nullptr);
}

bool SupervisorAds::HasVideoADS() { return supervisor_.HasVideoADS(); }

void SupervisorAds::ShowADS(int adType, int place, std::function<void()> finished) {
    supervisor_.ShowADS(adType, place, std::move(finished));
}

bool SupervisorAds::ADSPlaying() { return supervisor_.ADSPlaying(); }

void SupervisorAds::ShowAdScene(const std::string& name) { supervisor_.ShowAdScene(name); }

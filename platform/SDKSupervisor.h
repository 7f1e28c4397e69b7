#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "platform/AdControl.h"
#include "platform/ISupervisorCore.h"

class AndroidSDKMsgHandler;
class NativeSdk;

// The ads supervisor: sets up the native SDK and its message handler, tracks
// which ad kinds are ready, plays rewarded videos and runs the requester's
// callback once a video earned its reward, forwards a few reports to the SDK,
// and fetches the test-mode switch from the ad-control server.
class SDKSupervisor : public engine::Component, public ISupervisorCore {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kBirthDayKey = "birthDay";
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    static constexpr const char* kReceivedAdMsg = "receivedAdMsg";
    static constexpr const char* kMarkerDir = "zk_bt";

    // `settings` and `timing` of the test-mode fetch; by default the build
    // settings file and the production intervals.
    explicit SDKSupervisor(std::optional<AdControlSettings> settings = std::nullopt, AdControlTiming timing = {});
    ~SDKSupervisor() override;

    // --- set-up, in the order it runs
    virtual void InitSDKDemoInLoadingScreen();
    void init() override;
    void DeployPlatform() override;
    void DeployStatistical() override;
    virtual void caculatePlayer7Day();
    void DeployUsefullFunc() override;

    // Ad kind 2 (rewarded video): asks the SDK to play it.
    virtual void ShowADS(int adType, int adPlace, Callback isfinish);
    void ShowADS(int adType, int adPlace) { ShowADS(adType, adPlace, nullptr); }
    // A message of the SDK under the key "receivedAdMsg".
    virtual void receivedAdMsg(const nlohmann::json& jobj);

    // A reward dialog opened.
    void ShowAdScene(const std::string& name);
    void ShowConsent();
    bool IsShowBT() const { return adControlState_.isShowBT.load(); }
    std::string GetDeviceId();

    // Design events of callers that hold no analytics key: sent once the SDK is set up.
    static void GADesignEvent_NoKey(const std::string& strArgs);
    static void NewDesignEvent(const std::string& strEnd);

    bool ADSPlaying() const { return m_ADSPlaying; }
    bool HasVideoADS() const { return m_HasVideoADS; }
    bool HasScreenADS() const { return m_HasScreenADS; }
    bool HasBanner() const { return m_HasBanner; }
    int AdPlace() const { return m_AdPlace; }
    void CaculateDayAction(std::function<void(int)> hook) { _CaculateDayAction = std::move(hook); }

    static bool isInitSDK;
    static NativeSdk* sdkLogic;

    // The fetch's worker-written fields, for the settings dialog and tests.
    const AdControlState& adControlState() const { return adControlState_; }
    const AdControl* adControl() const { return configJobTimer.get(); }
    bool hasBTDir = false;
    std::string deviceId;
    std::string identifier;
    std::string productName;

    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focus) override;

protected:
    void awake() override;
    void onDestroy() override;

    AndroidSDKMsgHandler* _androidSDKMsgHandler = nullptr;
    bool m_ADSPlaying = false;
    bool m_HasVideoADS = false;
    bool m_HasScreenADS = false;
    bool m_HasBanner = false;
    int m_AdPlace = 0;
    Callback _isfinish;
    std::function<void(int)> _CaculateDayAction;

private:
    void prepareTestMode();
    void runFinishCallback();

    std::optional<AdControlSettings> settings_;
    AdControlTiming timing_;
    AdControlState adControlState_;
    // Declared after the state it writes, so it stops before the state goes.
    std::unique_ptr<AdControl> configJobTimer;
};

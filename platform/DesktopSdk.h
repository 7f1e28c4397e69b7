#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/AdMessage.h"
#include "platform/NativeSdk.h"

class SdkMessageQueue;

struct DesktopSdkSettings {
    // Seconds until a rewarded video is ready, counted again after each video;
    // no value: a video never becomes ready.
    std::optional<double> readyDelay = 2.0;
    // How long a video "plays" before it earns its reward (the window uses 3).
    double playSeconds = 0;
    // The activity's EU answer: "0" outside the European Union.
    std::string isEU = "0";
    // Where the SDK keeps its device id; empty keeps it in memory only.
    std::filesystem::path dataDir;
    // The scene object and method its messages go to.
    std::string receiverObject = "SDKSupervisor";
    std::string receiverMethod = "ReceiveMessage";
};

// The SDK on the desktop: simulated rewarded videos with the message protocol
// of the real one, and the other calls written to the log. Messages are
// posted to a queue, never delivered from inside a call.
class DesktopSdk : public NativeSdk {
public:
    explicit DesktopSdk(DesktopSdkSettings settings = {}, SdkMessageQueue* queue = nullptr);

    // The installed SDK when it is the desktop one, else null.
    static DesktopSdk* installed();

    void cc(const std::string& adRequestJson) override;
    void cf(const std::string& sceneJson) override;
    void hh(const std::string& eventText) override;
    void showConsent() override;
    void ii() override;
    void jj() override;
    bool kk() override { return false; }
    std::string de() override;
    std::string isEU() override { return settings_.isEU; }
    void onFrame(double unscaledSeconds) override;

    // --- steering (script commands and the command line)
    // A video is ready now.
    void makeReady();
    // No video now, and none until makeReady or setReadyDelay.
    void makeUnavailable();
    // Future videos become ready this long after the last one; without a ready
    // video the countdown starts over now. No value: never.
    void setReadyDelay(std::optional<double> seconds);
    void setPlaySeconds(double seconds) { settings_.playSeconds = seconds < 0 ? 0 : seconds; }
    void setIsEU(std::string answer) { settings_.isEU = std::move(answer); }

    // --- the video being played (the window draws it)
    bool videoReady() const { return ready_; }
    bool playing() const { return playing_; }
    double playRemaining() const { return playRemaining_; }
    int playingPlace() const { return playingPlace_; }
    // The player closed the video early: it ends without a reward.
    void closeVideo();

    const DesktopSdkSettings& settings() const { return settings_; }

private:
    void post(const AdMessage& message);
    void startCountdown();
    void finishVideo(bool rewarded);

    DesktopSdkSettings settings_;
    SdkMessageQueue& queue_;
    bool ready_ = false;
    std::optional<double> untilReady_; // counting down when set
    bool playing_ = false;
    double playRemaining_ = 0;
    int playingPlace_ = 0;
    std::string deviceId_;
};

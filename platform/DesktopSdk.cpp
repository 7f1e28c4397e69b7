/*
 * Simulates a rewarded-video network as a small state machine: a countdown makes a video ready, cc
 * plays it, and its end starts the countdown again. Time enters only through onFrame, so nothing
 * advances between frames unless a steering call or a zero duration moves it on. Results leave as
 * AdMessages put on the queue, in the order the receiver is to see them. The device id is separate
 * from all this: it is looked up on first use, then kept in memory.
 */
#include "platform/DesktopSdk.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>
#include <random>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedFile.h"
#include "engine/storage/SetAside.h"
#include "platform/SdkMessageQueue.h"

namespace {

constexpr int kRewardedVideo = 2;
constexpr const char* kDeviceIdFile = "sdk_device_id";

// Takes hex digits of either case. The unsigned char parameter matters, because isxdigit is
// undefined for negative values.
bool isDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string newDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(entropy)];
    return id;
}

} // namespace

DesktopSdk::DesktopSdk(DesktopSdkSettings settings, SdkMessageQueue* queue)
    : settings_(std::move(settings)), queue_(queue ? *queue : SdkMessageQueue::main()) {
    // With a delay of 0 this posts the first message from inside the constructor, so queue_ must
    // be bound by then. It is also why boot clears the queue before it builds the SDK, not after.
    startCountdown();
}

// The cast gives null when another kind of SDK is installed, so callers must check the result.
DesktopSdk* DesktopSdk::installed() { return dynamic_cast<DesktopSdk*>(NativeSdk::aa()); }

void DesktopSdk::post(const AdMessage& message) {
    queue_.post(settings_.receiverObject, settings_.receiverMethod, message.toJson());
}

void DesktopSdk::startCountdown() {
    untilReady_ = settings_.readyDelay;
    // No value leaves the countdown unset, and onFrame then never makes a video ready.
    if (untilReady_ && *untilReady_ <= 0) makeReady();
}

void DesktopSdk::makeReady() {
    // Dropped before the early return, so that a call on a ready video still leaves no countdown
    // running.
    untilReady_.reset();
    if (ready_) return;
    ready_ = true;
    post(AdMessage::hasAd(kRewardedVideo, true));
}

void DesktopSdk::makeUnavailable() {
    // Without this a countdown already under way would bring the video back a few frames later.
    untilReady_.reset();
    if (!ready_) return;
    ready_ = false;
    post(AdMessage::hasAd(kRewardedVideo, false));
}

void DesktopSdk::setReadyDelay(std::optional<double> seconds) {
    settings_.readyDelay = seconds;
    // While a video is ready or playing the new delay is only stored; the startCountdown at the
    // end of finishVideo picks it up.
    if (!ready_ && !playing_) startCountdown();
}

void DesktopSdk::onFrame(double unscaledSeconds) {
    if (playing_) {
        // A frame's time goes to the video or to the countdown, not both: what is left over when a
        // video ends is not taken from the next delay.
        playRemaining_ -= unscaledSeconds;
        if (playRemaining_ <= 0) finishVideo(true);
    } else if (untilReady_) {
        *untilReady_ -= unscaledSeconds;
        if (*untilReady_ <= 0) makeReady();
    }
}

void DesktopSdk::cc(const std::string& adRequestJson) {
    const auto request = AdRequest::parse(adRequestJson);
    if (!request) return; // logged by the parser
    if (request->adType != kRewardedVideo) {
        engine::Log::warn("desktop sdk: only rewarded videos are shown; ignored " + adRequestJson);
        return;
    }
    if (playing_) {
        engine::Log::warn("desktop sdk: a video is already playing; ignored " + adRequestJson);
        return;
    }
    if (!ready_) {
        // Like a network with nothing to show: the request ends at once, unrewarded.
        engine::Log::info("desktop sdk: no video ready for place " + std::to_string(request->adPlace));
        post(AdMessage::finished(kRewardedVideo));
        return;
    }
    ready_ = false;
    playing_ = true;
    playingPlace_ = request->adPlace;
    playRemaining_ = settings_.playSeconds;
    engine::Log::info("desktop sdk: playing a video for place " + std::to_string(playingPlace_));
    // With playSeconds at 0 the video ends within this call, and both its messages are queued
    // before cc returns.
    if (playRemaining_ <= 0) finishVideo(true);
}

void DesktopSdk::closeVideo() {
    if (playing_) finishVideo(false);
}

void DesktopSdk::finishVideo(bool rewarded) {
    playing_ = false;
    playRemaining_ = 0;
    engine::Log::info(std::string("desktop sdk: video for place ") + std::to_string(playingPlace_) +
                      (rewarded ? " watched" : " closed early"));
    // The reward goes ahead of the finished message; a video closed early sends finished alone.
    if (rewarded) post(AdMessage::reward(kRewardedVideo, true));
    post(AdMessage::finished(kRewardedVideo));
    // Comes last because a delay of 0 posts the next "has ad" at once, and that has to follow the
    // finished message.
    startCountdown();
}

void DesktopSdk::cf(const std::string& sceneJson) { engine::Log::info("desktop sdk: ad scene " + sceneJson); }

void DesktopSdk::hh(const std::string& eventText) { engine::Log::info("desktop sdk: attribution " + eventText); }

void DesktopSdk::showConsent() { engine::Log::info("desktop sdk: consent form (nothing to ask on the desktop)"); }

void DesktopSdk::ii() { engine::Log::info("desktop sdk: app paused"); }

void DesktopSdk::jj() { engine::Log::info("desktop sdk: app focused"); }

std::string DesktopSdk::de() {
    if (!deviceId_.empty()) return deviceId_;
    const std::filesystem::path file = settings_.dataDir.empty() ? std::filesystem::path() : settings_.dataDir / kDeviceIdFile;
    if (!file.empty()) {
        std::string error;
        const auto text = engine::BoundedFile::read(file, engine::FileKind::DeviceId, error);
        std::string stored;
        // Reading one word drops the newline that is written after the id below.
        if (text) std::istringstream(*text) >> stored;
        if (isDeviceId(stored)) return deviceId_ = stored;
        if (!error.empty()) {
            // Whatever stands in the id's place goes aside, or the new id could never be kept.
            std::string asideError;
            const auto aside = engine::setAside(file, std::chrono::system_clock::now(), asideError);
            engine::Log::warn("desktop sdk: unusable device id file (" + error + "); " +
                              (aside.empty() ? "it cannot be moved aside (" + asideError + ")" : "kept as " + aside.filename().string()) +
                              ", making a new one");
        } else if (text) {
            engine::Log::warn("desktop sdk: damaged device id in " + file.string() + "; making a new one");
        }
    }
    deviceId_ = newDeviceId();
    if (!file.empty()) {
        std::string error;
        // A failed write is only logged: the id in deviceId_ still serves for as long as this
        // object lives.
        if (!engine::AtomicFile::write(file, deviceId_ + "\n", error))
            engine::Log::warn("desktop sdk: could not keep the device id (" + error + ")");
    }
    return deviceId_;
}

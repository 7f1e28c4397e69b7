/*
 * Brings up the native SDK when the component awakes, then relays between it and the game. init
 * records the first-launch day, takes the SDK object, adds the message handler and starts the
 * test-mode fetch; later steps read what earlier ones set, so the order matters. Ad requests leave
 * through the handler as JSON, and replies reach receivedAdMsg, which updates the flags and runs
 * the callback stored by ShowADS. onDestroy clears the static flag and SDK pointer, after which
 * GADesignEvent_NoKey drops its events.
 */
#include "platform/SDKSupervisor.h"

#include <charconv>
#include <chrono>
#include <filesystem>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/TimeHelper.h"
#include "platform/AnalyticsClient.h"
#include "platform/NativeSdk.h"

using engine::Log;
using namespace std::chrono;

bool SDKSupervisor::isInitSDK = false;
// Borrowed from the owner behind NativeSdk::install, so that SDK has to stay installed from init
// until onDestroy.
NativeSdk* SDKSupervisor::sdkLogic = nullptr;

namespace {

std::string dayText(TimeHelper::LocalTime t) {
    const year_month_day d{floor<days>(t)};
    char buf[16];
    // Zero padding keeps the text at eight characters for years of four digits, as midnightOf cuts
    // it at fixed positions: 5 March 2024 is "20240305".
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buf;
}

std::optional<int> digits(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "1a" leaves a rest and empty text is an error, so both give
    // nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Midnight of a "yyyyMMdd" day; nothing for any other text.
std::optional<TimeHelper::LocalTime> midnightOf(const std::string& day) {
    if (day.size() != 8) return std::nullopt;
    const auto y = digits(std::string_view(day).substr(0, 4));
    const auto m = digits(std::string_view(day).substr(4, 2));
    const auto d = digits(std::string_view(day).substr(6, 2));
    if (!y || !m || !d) return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*m)), std::chrono::day(static_cast<unsigned>(*d))};
    // Catches well-formed digits that name no real day, such as "20230230".
    if (!date.ok()) return std::nullopt;
    return TimeHelper::LocalTime(local_days(date));
}

std::optional<int> readInt(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    // A missing key, a value that is not an integer and a failed conversion to int all end as
    // nothing, with one logged error.
    const auto value = it != j.end() && it->is_number_integer() ? engine::JsonInput::integer<int>(*it) : std::nullopt;
    if (!value) Log::error(std::string("receivedAdMsg: no integer \"") + key + "\" in " + Log::quote(j.dump()));
    return value;
}

} // namespace

SDKSupervisor::SDKSupervisor(std::optional<AdControlSettings> settings, AdControlTiming timing)
    : settings_(std::move(settings)), timing_(timing) {}

SDKSupervisor::~SDKSupervisor() = default;

void SDKSupervisor::awake() { InitSDKDemoInLoadingScreen(); }

void SDKSupervisor::onDestroy() {
    gameAds_.reset();
    // The fetch is stopped before the shared SDK state is cleared.
    configJobTimer.reset();
    isInitSDK = false;
    sdkLogic = nullptr;
}

void SDKSupervisor::InitSDKDemoInLoadingScreen() { init(); }

void SDKSupervisor::init() {
    auto& prefs = engine::Runtime::get().prefs();
    const std::string today = dayText(TimeHelper::GetCurrentTime());
    // Written on the first launch only. It must precede the dimension and caculatePlayer7Day,
    // which both read it.
    if (prefs.getString(kBirthDayKey).empty()) prefs.setString(kBirthDayKey, today);
    if (auto* analytics = AnalyticsClient::current())
        analytics->setCustomDimension01(prefs.getString(kBirthDayKey) == today ? "newPlayer" : "oldPlayer");
    caculatePlayer7Day();
    // Taken before prepareTestMode, whose GetDeviceId asks the SDK first.
    sdkLogic = NativeSdk::aa();
    DeployPlatform();
    node().dontDestroyOnLoad();
    gameAds_ = std::make_unique<SupervisorAds>(*this);
    // DeployPlatform has set the flag through DeployStatistical, unless an override left it unset.
    if (isInitSDK) prepareTestMode();
}

void SDKSupervisor::caculatePlayer7Day() {
    auto& prefs = engine::Runtime::get().prefs();
    const auto now = TimeHelper::GetCurrentTime();
    const std::string today = dayText(now);
    // Once a day has been recorded below, later launches on that day do not call the hook again.
    if (prefs.getString(kCurrentDayKey) == today) return;
    const auto birth = midnightOf(prefs.getString(kBirthDayKey));
    if (!birth) {
        Log::error("SDKSupervisor: the first-launch date " + Log::quote(prefs.getString(kBirthDayKey)) + " is not yyyyMMdd");
        return;
    }
    const auto s = TimeHelper::ConvertDateTimeInt(now) - TimeHelper::ConvertDateTimeInt(*birth);
    // Up to and including 86400 seconds after the first day's midnight, nothing is reported or
    // recorded. At noon two days later s is 216000, and the hook gets 2.
    if (s <= 86400) return;
    if (_CaculateDayAction) _CaculateDayAction(static_cast<int>(s / 86400));
    prefs.setString(kCurrentDayKey, today);
}

void SDKSupervisor::DeployPlatform() {
    _androidSDKMsgHandler = node().addComponent<AndroidSDKMsgHandler>();
    // Needs the handler created just above, since it registers receivedAdMsg there.
    DeployUsefullFunc();
    DeployStatistical();
}

void SDKSupervisor::DeployUsefullFunc() {
    _androidSDKMsgHandler->DeployReceiveFunc(kReceivedAdMsg, [this](const nlohmann::json& j) { receivedAdMsg(j); });
}

void SDKSupervisor::DeployStatistical() { isInitSDK = true; }

void SDKSupervisor::prepareTestMode() {
    auto& device = engine::Runtime::get().device();
    std::error_code ec;
    const auto external = device.externalStorageDir();
    // The error_code overload does not throw, so an unreadable path simply counts as no marker
    // directory.
    hasBTDir = !external.empty() && std::filesystem::is_directory(external / kMarkerDir, ec);
    identifier = device.appId();
    productName = device.productName();
    GetDeviceId();
    // The identity is built from the fields filled above, so they must be set first. Settings
    // given to the constructor take precedence over the loaded ones.
    configJobTimer = std::make_unique<AdControl>(settings_ ? *settings_ : AdControlSettings::load(),
                                                 AdControlIdentity{deviceId, identifier, productName, hasBTDir},
                                                 adControlState_, timing_);
    configJobTimer->start();
}

std::string SDKSupervisor::GetDeviceId() {
    // The first non-empty answer is kept and the SDK is not asked again. With no SDK, or an empty
    // answer from it, the engine's device id is used.
    if (deviceId.empty() && sdkLogic) deviceId = sdkLogic->de();
    if (deviceId.empty()) deviceId = engine::Runtime::get().device().deviceId();
    return deviceId;
}

void SDKSupervisor::ShowADS(int adType, int adPlace, Callback isfinish) {
    // Any other kind, or a call before set-up, is dropped without running the callback.
    if (adType != 2 || !isInitSDK) return;
    // Replaces the callback of an earlier request. The state is set before the request goes out,
    // so a reply already finds it in place.
    _isfinish = std::move(isfinish);
    m_AdPlace = adPlace;
    m_ADSPlaying = true;
    // The video counts as used up until the SDK reports another one with a type 0 message.
    m_HasVideoADS = false;
    if (_androidSDKMsgHandler)
        _androidSDKMsgHandler->InvokeSDKFunc("cc", "{\"adType\":2,\"adPlace\":" + std::to_string(adPlace) + "}");
}

void SDKSupervisor::runFinishCallback() {
    // A copy: the callback may request the next video, which replaces it.
    if (const Callback done = _isfinish) done();
}

void SDKSupervisor::receivedAdMsg(const nlohmann::json& jobj) {
    const auto msgType = readInt(jobj, "msgType");
    const auto adType = readInt(jobj, "adType");
    // Both fields are required in every message, even where a case does not use the ad type.
    if (!msgType || !adType) return;
    switch (*msgType) {
    case 0: {
        const auto hasAd = readInt(jobj, "hasAd");
        if (!hasAd) return;
        // For example, {"msgType":0,"adType":2,"hasAd":1} marks a rewarded video as ready.
        if (*adType == 2) m_HasVideoADS = *hasAd != 0;
        else if (*adType == 1) m_HasScreenADS = *hasAd != 0;
        else if (*adType == 0) m_HasBanner = *hasAd != 0;
        break;
    }
    case 1: {
        const auto reward = readInt(jobj, "reward");
        // A reward of 0 changes nothing: the callback does not run and the playing flag stays.
        if (!reward || *reward == 0) return;
        runFinishCallback();
        m_ADSPlaying = false;
        break;
    }
    case 2: {
        const auto status = readInt(jobj, "adPlayStatus");
        // Only status 0 ends the playing state; other values are ignored.
        if (!status || *status != 0) return;
        m_ADSPlaying = false;
        // Kind 1 has its callback run when play ends. A rewarded video gets it from the reward
        // message instead, so ending one without a reward pays nothing.
        if (*adType == 1) runFinishCallback();
        break;
    }
    default: break;
    }
}

void SDKSupervisor::ShowAdScene(const std::string& name) {
    Log::debug("ShowAdScene " + name);
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("cf", "{\"name\":" + name + "}");
}

void SDKSupervisor::ShowConsent() {
    if (_androidSDKMsgHandler) _androidSDKMsgHandler->InvokeSDKFunc("showConsent", "");
}

void SDKSupervisor::GADesignEvent_NoKey(const std::string& strArgs) {
    if (isInitSDK) NewDesignEvent(strArgs);
}

void SDKSupervisor::NewDesignEvent(const std::string& strEnd) {
    // Test mode only adds a log line; the event still goes to analytics.
    if (sdkLogic && sdkLogic->kk()) Log::error("test-mode data: " + strEnd);
    if (auto* analytics = AnalyticsClient::current()) analytics->addDesignEvent(strEnd);
}

void SDKSupervisor::onApplicationPause(bool paused) {
    // Resuming is not reported here; the SDK hears through jj when focus returns.
    if (paused && sdkLogic) sdkLogic->ii();
}

void SDKSupervisor::onApplicationFocus(bool focus) {
    if (focus && sdkLogic) sdkLogic->jj();
}

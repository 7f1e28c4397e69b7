/*
 * Turns the words of the ads command and the value of --ads into calls and settings of the desktop
 * SDK. The command acts on the SDK already installed, while the option edits the settings one is
 * built from.
 */
#include "platform/DesktopSdkCommands.h"

#include <stdexcept>

#include "engine/math/StrictNumber.h"
#include "platform/DesktopSdk.h"

namespace DesktopSdkCommands {

namespace {

double seconds(const std::string& text) {
    if (auto v = engine::strictNumber(text); v && *v >= 0) return *v;
    throw std::runtime_error("ads delay: expected seconds (0 or more), got '" + text + "'");
}

} // namespace

void ads(const std::vector<std::string>& args) {
    DesktopSdk* sdk = DesktopSdk::installed();
    if (!sdk) throw std::runtime_error("ads: no desktop SDK is installed");
    // A bare "ads" gives an empty verb, which matches no branch and ends in the usage error.
    const std::string verb = args.size() > 1 ? args[1] : "";
    if (verb == "ready" && args.size() == 2) {
        sdk->makeReady();
    } else if (verb == "none" && args.size() == 2) {
        sdk->makeUnavailable();
    } else if (verb == "delay" && args.size() == 3) {
        // The number is checked before the call, so a bad one throws and leaves the running
        // countdown as it was.
        sdk->setReadyDelay(seconds(args[2]));
    } else {
        throw std::runtime_error(std::string("usage: ") + kUsage);
    }
}

void applyAdsOption(DesktopSdkSettings& settings, std::string_view value) {
    if (value == "never") {
        // Clears the 2 second default; no value means no countdown.
        settings.readyDelay.reset();
    } else if (value == "instant") {
        settings.readyDelay = 0.0;
    } else if (const auto delay = engine::strictNumber(std::string(value)); delay && *delay >= 0) {
        settings.readyDelay = *delay; // a video ready that long after start and after each one
    } else {
        throw std::invalid_argument("--ads takes never, instant or SECONDS, got '" + std::string(value) + "'");
    }
}

} // namespace DesktopSdkCommands

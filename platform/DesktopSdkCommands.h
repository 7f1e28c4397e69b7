#pragma once
#include <string>
#include <string_view>
#include <vector>

struct DesktopSdkSettings;

// Steering the desktop SDK from `sim` scripts and the command line. The
// handlers fit the driver's addCommand; bad use throws std::runtime_error.
namespace DesktopSdkCommands {

// `ads ready` | `ads none` | `ads delay SECONDS` on the installed desktop SDK
// (args[0] is the command name).
void ads(const std::vector<std::string>& args);

// `--ads never|instant`: throws std::invalid_argument for other values.
void applyAdsOption(DesktopSdkSettings& settings, std::string_view value);

constexpr const char* kUsage = "ads ready | ads none | ads delay SECONDS";

} // namespace DesktopSdkCommands

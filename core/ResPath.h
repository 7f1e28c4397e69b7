#pragma once
#include <filesystem>
#include <string>

// Where the asset packages are. On the desktop they sit in an assets folder:
// the one the host names (RuntimeOptions::assetsDir), else the build tree's.
// This is the only place that decides it.
class ResPath {
public:
    // The assets folder itself (sounds are read from its "sounds" folder).
    static std::filesystem::path AssetsDir();
    // A file:// URL of the assets folder, ending in "/".
    static std::string ResBaseUrl();
    // Platform sub-folder under the base; the desktop packs straight into it.
    static std::string PlatformUrl() { return ""; }
};

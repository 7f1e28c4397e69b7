#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the machine the game runs on. On the desktop they come from the
// runtime options and the environment; tests and scripts may change the ones
// a phone would change under the game (screen, reachability, language).
class Device {
public:
    explicit Device(Runtime& runtime);
    ~Device();

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    std::optional<float> dpi() const { return dpi_; }
    void setDpi(std::optional<float> dpi) { dpi_ = dpi; }

    // The device language name ("English", "ChineseSimplified", ...).
    const std::string& language() const { return language_; }
    void setLanguage(std::string name) { language_ = std::move(name); }

    NetworkReachability reachability() const { return reachability_; }
    void setReachability(NetworkReachability r) { reachability_ = r; }

    // 32 hex digits made once per data directory and kept in it.
    const std::string& deviceId() const { return deviceId_; }
    const std::string& appId() const;
    const std::string& productName() const;

    // Empty when the runtime was started without a data directory: nothing is persisted then.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // `<dataDir>/external`, created on first use; empty without a data directory.
    std::filesystem::path externalStorageDir() const;

    // Remembers the URL; the window build hands http(s) URLs to the desktop's opener.
    void openURL(const std::string& url);
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }
    void quit();
    bool isMobile() const { return false; }

    // $XDG_DATA_HOME/beltworks, else ~/.local/share/beltworks (what the app passes as dataDir).
    static std::filesystem::path defaultDataDir();
    // A POSIX locale name ("de_DE.UTF-8", "zh_TW", "C") to a device language name: "English" for the
    // C locale, "Unknown" for a language without a name here.
    static std::string languageFromLocale(std::string_view locale);
    // The language of LC_ALL, LC_MESSAGES or LANG, the first one set.
    static std::string languageFromEnvironment();

private:
    void prepareDataDir();
    void loadOrCreateDeviceId();

    Runtime& runtime_;
    int screenWidth_;
    int screenHeight_;
    std::optional<float> dpi_;
    std::string language_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::filesystem::path dataDir_;
    std::string deviceId_;
    std::string lastOpenedUrl_;
};

} // namespace engine

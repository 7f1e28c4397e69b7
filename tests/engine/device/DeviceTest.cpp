/*
 * Checks what a Runtime's Device reports: a stored id, facts from the options, opened addresses,
 * the language and the default data directory. Each test that needs files gets its own temporary
 * directory, and two runtimes opened in turn on one directory act as two runs of the game.
 * Language and data directory can also come from environment variables, which belong to the whole
 * process. EnvScope changes those for one scope and puts them back, so tests do not disturb each
 * other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDataDir;

namespace {

// Returns the bytes exactly as stored, or an empty string when the file cannot be opened.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DeviceTest, DeviceIdIsMadeOnceAndKept) {
    TempDataDir dir;
    std::string first;
    {
        // This runtime is gone before the next one starts, so the second can know the id only from
        // the file.
        Runtime rt(dir.options());
        first = rt.device().deviceId();
    }
    // An id is 32 lower-case hex digits, and the file holds just these, with no line end.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(readText(dir.path / "device-id"), first);

    Runtime again(dir.options());
    EXPECT_EQ(again.device().deviceId(), first);

    TempDataDir other;
    Runtime elsewhere(other.options());
    EXPECT_NE(elsewhere.device().deviceId(), first) << "a new data directory is a new device";
}

TEST(DeviceTest, ADamagedDeviceIdFileIsReplaced) {
    // In turn: empty, too short and not hex, the right length but in upper case, and valid digits
    // but only 16 of them.
    for (const std::string content : {"", "xyz", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"}) {
        TempDataDir dir;
        // The file is planted before any Runtime exists, so its directory has to be made by hand.
        std::filesystem::create_directories(dir.path);
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the runtime reads it.
        std::ofstream(dir.path / "device-id") << content;
        LogCapture log(Log::Level::Warning);
        Runtime rt(dir.options());
        const std::string id = rt.device().deviceId();
        EXPECT_EQ(id.size(), 32u) << content;
        EXPECT_NE(id, content);
        EXPECT_TRUE(log.contains(Log::Level::Warning, "does not hold a device id")) << content;
        EXPECT_EQ(readText(dir.path / "device-id"), id);
    }
}

TEST(DeviceTest, FactsComeFromTheOptionsAndCanBeChanged) {
    TempDataDir dir;
    auto options = dir.options();
    // Two levels that do not exist yet, so the runtime has to create the parent as well.
    options.dataDir = dir.path / "nested" / "data";
    options.screenWidth = 720;
    options.screenHeight = 1280;
    options.language = "Korean";
    options.appId = "com.example.test";
    options.productName = "Test Product";
    Runtime rt(options);
    Device& d = rt.device();

    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir)) << "the data directory is created";
    EXPECT_EQ(d.dataDir(), options.dataDir);
    EXPECT_EQ(d.screenWidth(), 720);
    EXPECT_EQ(d.screenHeight(), 1280);
    EXPECT_EQ(d.dpi(), std::nullopt);
    EXPECT_EQ(d.language(), "Korean");
    EXPECT_EQ(d.appId(), "com.example.test");
    EXPECT_EQ(d.productName(), "Test Product");
    EXPECT_FALSE(d.isMobile());
    EXPECT_EQ(d.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    d.setReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(d.reachability(), NetworkReachability::NotReachable);
    d.setScreenSize(1536, 2048);
    // One zero side rejects the whole call: the height stays 2048 and does not become 100.
    d.setScreenSize(0, 100); // ignored
    EXPECT_EQ(d.screenWidth(), 1536);
    EXPECT_EQ(d.screenHeight(), 2048);

    // Has to come before externalStorageDir(), since that call creates the directory.
    EXPECT_FALSE(std::filesystem::exists(options.dataDir / "external")) << "made on demand only";
    EXPECT_EQ(d.externalStorageDir(), options.dataDir / "external");
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir / "external"));
}

TEST(DeviceTest, OpenUrlIsRecordedAndQuitAsksTheRuntime) {
    TempDataDir dir;
    Runtime rt(dir.options());
    LogCapture log(Log::Level::Info);
    rt.device().openURL("https://example.com/app?id=1&x=$(rm -rf ~)");
    EXPECT_EQ(rt.device().lastOpenedUrl(), "https://example.com/app?id=1&x=$(rm -rf ~)");
    EXPECT_TRUE(log.contains(Log::Level::Info, "openURL (headless)"));

    // The window build hands only web URLs to the desktop.
    auto windowOptions = dir.options();
    windowOptions.headless = false;
    Runtime window(windowOptions);
    // The address is still recorded as the last one opened, even though it draws a warning.
    window.device().openURL("file:///etc/passwd");
    EXPECT_EQ(window.device().lastOpenedUrl(), "file:///etc/passwd");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "only http and https"));

    EXPECT_FALSE(rt.quitRequested());
    // Quitting only raises a flag on the runtime; the runtime object lives on and can still be
    // asked.
    rt.device().quit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST(DeviceTest, LanguageFromLocaleNames) {
    // The encoding after the dot and the modifier after @ do not count, letter case is ignored,
    // and a hyphen works like an underscore. The region matters for Chinese: CN and SG give
    // simplified, TW and HK traditional, and plain zh neither. C, POSIX and an empty name mean
    // English, while other unlisted languages give "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},         {"en_GB", "English"},           {"C", "English"},
        {"POSIX", "English"},               {"C.UTF-8", "English"},         {"", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"}, {"zh", "Chinese"},           {"ja_JP.UTF-8", "Japanese"},
        {"ko_KR.eucKR", "Korean"},          {"de_DE@euro", "German"},       {"de_AT.UTF-8", "German"},
        {"fr_CA.UTF-8", "French"},          {"nl_BE", "Dutch"},             {"ar_EG.UTF-8", "Arabic"},
        {"ru_RU.KOI8-R", "Russian"},        {"pt-BR", "Portuguese"},        {"EN_us", "English"},
        {"xx_YY.UTF-8", "Unknown"},         {"tlh", "Unknown"},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(Device::languageFromLocale(locale), expected) << locale;
}

// Sets or clears an environment variable for one scope.
struct EnvScope {
    std::string name;
    std::optional<std::string> saved;
    // A null value removes the variable for the scope, while an empty string sets it to empty. The
    // language cases need both.
    EnvScope(std::string n, const char* value) : name(std::move(n)) {
        // Copied into a string at once, because the pointer from getenv() may no longer be valid
        // after setenv().
        if (const char* old = std::getenv(name.c_str())) saved = old;
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }
    // A variable that did not exist before is removed again and not left behind as empty.
    ~EnvScope() {
        if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(DeviceTest, LanguageFromEnvironmentFollowsLocalePrecedence) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; with none of them set the answer is
    // English.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "French"},
        {nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", "Japanese"},
        {"ru_RU.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", "Russian"},
        {"", nullptr, "nl_NL.UTF-8", "Dutch"}, // set but empty counts as unset
        {nullptr, nullptr, nullptr, "English"},
    };
    for (const auto& c : cases) {
        // All three are set or cleared in every case, so the locale of the machine running the
        // test cannot leak in. They are restored before the next case.
        EnvScope a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(Device::languageFromEnvironment(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }

    // LC_ALL alone is enough here, as it outranks whatever the other two hold.
    EnvScope a("LC_ALL", "ar_SA.UTF-8");
    TempDataDir dir;
    auto options = dir.options();
    options.language = "";
    Runtime rt(options);
    EXPECT_EQ(rt.device().language(), "Arabic") << "an empty option falls back to the environment";
}

TEST(DeviceTest, DefaultDataDirFollowsXdg) {
    {
        EnvScope xdg("XDG_DATA_HOME", "/srv/xdg");
        EXPECT_EQ(Device::defaultDataDir(), std::filesystem::path("/srv/xdg/beltworks"));
    }
    // With the XDG variable cleared, the path is built from HOME and .local/share.
    EnvScope xdg("XDG_DATA_HOME", nullptr);
    EnvScope home("HOME", "/home/tester");
    EXPECT_EQ(Device::defaultDataDir(), std::filesystem::path("/home/tester/.local/share/beltworks"));
}

} // namespace

/*
 * Settles the machine's facts once, when the Device is constructed: screen, dpi and language come
 * from the runtime options, with the environment as the fallback for the language. The constructor
 * then creates the data directory and reads the device id from it, or makes and stores a new one.
 * Without a data directory the id is made afresh for each Device and nothing is written. File
 * errors are logged and leave the Device usable. The static functions turn environment variables
 * into a data path and a language name.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <random>
#include <unordered_map>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedFile.h"
#include "engine/storage/SetAside.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {

constexpr std::size_t kDeviceIdLength = 32;

// isxdigit also accepts A to F, so upper case is ruled out separately: only the form
// makeDeviceId() writes passes. The unsigned char parameter matters, as these functions are
// undefined for negative values.
bool isDeviceId(std::string_view s) {
    return s.size() == kDeviceIdLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::string trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so only the
    // tail goes: "ab \n" becomes "ab". A string of nothing but spaces is already empty here.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string makeDeviceId() {
    std::random_device entropy;
    // Both bounds are included, so each digit carries 4 random bits and the whole id 128.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(kDeviceIdLength, '0');
    for (char& c : id) c = "0123456789abcdef"[digit(entropy)];
    return id;
}

bool isWebUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

} // namespace

// The order matters: dataDir_ must be set before prepareDataDir(), and the directory must exist
// before the id is stored in it. The runtime's options and clock are used in here, so both must be
// ready before a Device is made.
Device::Device(Runtime& runtime)
    : runtime_(runtime),
      screenWidth_(runtime.options().screenWidth),
      screenHeight_(runtime.options().screenHeight),
      language_(runtime.options().language.empty() ? languageFromEnvironment() : runtime.options().language),
      dataDir_(runtime.options().dataDir) {
    // Zero or less means unknown and leaves dpi_ empty.
    if (runtime.options().dpi > 0) dpi_ = runtime.options().dpi;
    prepareDataDir();
    loadOrCreateDeviceId();
}

Device::~Device() = default;

void Device::setScreenSize(int width, int height) {
    // Both sides are checked before either is stored, so a bad size such as 0x1920 leaves the old
    // one whole.
    if (width <= 0 || height <= 0) {
        Log::warn("Device: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

const std::string& Device::appId() const { return runtime_.options().appId; }
const std::string& Device::productName() const { return runtime_.options().productName; }

void Device::prepareDataDir() {
    if (dataDir_.empty()) {
        Log::debug("Device: no data directory; preferences and the device id live in memory only");
        return;
    }
    // The error_code form does not throw. After a failure dataDir_ stays set, so later writes are
    // still tried and report their own errors.
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::error("Device: cannot create the data directory " + dataDir_.string() + ": " + ec.message());
}

void Device::loadOrCreateDeviceId() {
    if (dataDir_.empty()) {
        deviceId_ = makeDeviceId();
        return;
    }
    const auto file = dataDir_ / "device-id";
    std::string error;
    // No text and no error goes straight on to making an id, without a warning.
    if (auto text = BoundedFile::read(file, FileKind::DeviceId, error)) {
        // Trimming lets a file that ends in a newline still count as a valid id.
        if (std::string id = trim(*text); isDeviceId(id)) {
            deviceId_ = std::move(id);
            return;
        }
        Log::warn("Device: " + file.string() + " does not hold a device id; making a new one");
    } else if (!error.empty()) {
        // Whatever stands in the id's place goes aside, or the new id could never be stored.
        std::string asideError;
        const auto aside = setAside(file, runtime_.clock().now(), asideError);
        Log::warn("Device: " + error + "; " + (aside.empty() ? "it cannot be moved aside (" + asideError + ")" : "kept as " + aside.filename().string()) +
                  ", making a new device id");
    }
    // Set before the write, so this run has an id even when storing it fails.
    deviceId_ = makeDeviceId();
    if (!AtomicFile::write(file, deviceId_, error))
        Log::error("Device: cannot store the device id (" + error + "); it will change at the next start");
}

std::filesystem::path Device::externalStorageDir() const {
    if (dataDir_.empty()) return {};
    auto dir = dataDir_ / "external";
    std::error_code ec;
    // Runs on each call and does nothing when the directory is there. The path is returned even if
    // creating it failed, so callers must expect their own file errors.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::error("Device: cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

void Device::openURL(const std::string& url) {
    // Recorded before the checks, so headless runs and refused URLs show up in lastOpenedUrl()
    // too.
    lastOpenedUrl_ = url;
    if (runtime_.options().headless) {
        Log::info("openURL (headless): " + url);
        return;
    }
    if (!isWebUrl(url)) {
        Log::warn("openURL: only http and https URLs are opened, not " + url);
        return;
    }
    openInBrowser(url);
}

void Device::quit() { runtime_.requestQuit(); }

std::filesystem::path Device::defaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. With HOME unset or
    // empty as well, the path starts at the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "beltworks";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "beltworks";
}

std::string Device::languageFromLocale(std::string_view locale) {
    // "ll_RR.codeset@modifier": only the language and the region matter.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as "C", and ".UTF-8" as empty.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
    const auto sep = locale.find_first_of("_-");
    std::string lang(locale.substr(0, sep));
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    // Without a separator, sep + 1 would wrap round to 0 and make the whole name the region: "de"
    // would get the region "de".
    const std::string_view region = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);

    // Chinese is the one language split by region: "zh_TW" and "zh-Hant-HK" give
    // ChineseTraditional, "zh_CN" ChineseSimplified, and plain "zh" Chinese.
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region.starts_with("Hant")) return "ChineseTraditional";
        if (region.empty()) return "Chinese";
        return "ChineseSimplified";
    }
    // Keyed by the lower-cased language alone, so "pt_BR.UTF-8" and "pt_PT" both give Portuguese.
    // Built once, on the first call that gets this far.
    static const std::unordered_map<std::string, std::string> names{
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
        {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
        {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
        {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"}, {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
        {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"sr", "SerboCroatian"}, {"sv", "Swedish"}, {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    const auto it = names.find(lang);
    return it != names.end() ? it->second : "Unknown";
}

std::string Device::languageFromEnvironment() {
    // An empty variable counts as unset, but "C" does not: LC_ALL="" with LANG=fr_FR gives French,
    // while LC_ALL=C with the same LANG gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return languageFromLocale(value);
    return languageFromLocale("");
}

} // namespace engine

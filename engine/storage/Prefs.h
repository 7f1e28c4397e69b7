#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Runtime;

// The key-value preference store: int, float and string values under UTF-8
// keys, kept in `<dataDir>/prefs.json`. Every change is written through at
// once with an atomic replace, so a crash loses nothing that was set.
//
// File shape: one JSON object, each member a key holding its typed value,
//   {"soundOpen": {"t": "int", "v": 1}, "volume": {"t": "float", "v": 0.5},
//    "EnginData": {"t": "string", "v": "{...}"}}
// so an int read back is still an int. An entry of another shape is logged and
// left out (its key reads as the default); the rest of the file stays. A file
// that is not one JSON object (or not a regular file, or past its size cap) is
// set aside as prefs.json.damaged-<UTC time> and the store starts empty. Temporary files
// of writes cut short by a crash are removed when the store is opened.
class Prefs {
public:
    explicit Prefs(Runtime& runtime);
    ~Prefs();

    // A value of another type than asked for reads as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    // An int that must lie in [lo, hi]: anything else is logged and reads as the default.
    int getIntWithin(std::string_view key, int lo, int hi, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string defaultValue = {}) const;

    void setInt(std::string_view key, int value);
    // Not-a-number and infinities have no JSON form; they are refused with a warning.
    void setFloat(std::string_view key, float value);
    // Keys and strings must be valid UTF-8; anything else is refused with a warning.
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the store now; changes are written through anyway, so this only
    // matters after a failed write. False when the file could not be written.
    bool save();
    // False while the file cannot be written (values then live in memory only).
    bool writable() const { return !writeFailing_; }

    // Empty when the runtime has no data directory (the store lives in memory then).
    const std::filesystem::path& filePath() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T get(std::string_view key, T defaultValue) const;
    void set(std::string_view key, Value value);
    void load();
    // The entry's value, or nothing with `why` set.
    static std::optional<Value> entryValue(const nlohmann::json& entry, std::string& why);
    void setAside(const std::string& reason);
    bool write();

    Runtime& runtime_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool writeFailing_ = false; // the first failure is an error, repeats are quieter
};

} // namespace engine

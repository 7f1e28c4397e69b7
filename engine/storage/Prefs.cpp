/*
 * Keeps typed preferences in a map in memory and mirrors that map to a JSON file. The constructor
 * picks the path and loads once; after that, reads are answered from the map alone. Setters check
 * their input, then meet in set(), which changes the map first and then calls write() to put out
 * the whole map again. With an empty file_, loading and writing do nothing. writeFailing_
 * remembers how the last write went, so logging follows changes of state.
 */
#include "engine/storage/Prefs.h"

#include <cmath>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedFile.h"
#include "engine/storage/SetAside.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Leaves the verdict to the JSON serializer: dump() in its default strict mode throws type_error
// on malformed bytes, so whatever passes here can also be written later.
bool validUtf8(std::string_view s) {
    try {
        (void)json(std::string(s)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string keyText(std::string_view key) { return Log::quote(key, 40); }

// The order must match the alternatives of Prefs::Value, since the variant's index picks the name:
// 0 is int, 1 is float, 2 is string. write() stores these names in the file, so changing one makes
// existing entries load as an unknown type.
const char* typeName(std::size_t variantIndex) {
    static constexpr const char* names[] = {kTypeInt, kTypeFloat, kTypeString};
    return names[variantIndex];
}

} // namespace

Prefs::Prefs(Runtime& runtime) : runtime_(runtime) {
    if (const auto& dir = runtime_.device().dataDir(); !dir.empty()) file_ = dir / "prefs.json";
    load();
}

Prefs::~Prefs() = default;

template <class T>
T Prefs::get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null unless the stored alternative is exactly T, so an int 1 read as a float
    // yields the default, not 1.0.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Log::warn("Prefs: " + keyText(key) + " is stored as " + typeName(it->second.index()) + ", read as " +
               typeName(Value(T{}).index()) + "; giving the default");
    return defaultValue;
}

int Prefs::getInt(std::string_view key, int defaultValue) const { return get<int>(key, defaultValue); }
float Prefs::getFloat(std::string_view key, float defaultValue) const { return get<float>(key, defaultValue); }
// A missing key goes through the same range check with defaultValue, so the default should itself
// lie within lo and hi. With bounds 0 to 10 and default 5, a stored 12 gives 5.
int Prefs::getIntWithin(std::string_view key, int lo, int hi, int defaultValue) const {
    const int value = getInt(key, defaultValue);
    if (value >= lo && value <= hi) return value;
    Log::warn("Prefs: " + keyText(key) + " holds " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
              std::to_string(hi) + "; using " + std::to_string(defaultValue));
    return defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string defaultValue) const {
    return get<std::string>(key, std::move(defaultValue));
}

void Prefs::setInt(std::string_view key, int value) { set(key, value); }

void Prefs::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::warn("Prefs: refusing a non-finite float for " + keyText(key));
        return;
    }
    set(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    if (!validUtf8(value)) {
        Log::warn("Prefs: refusing a string that is not valid UTF-8 for " + keyText(key));
        return;
    }
    set(key, std::string(value));
}

void Prefs::set(std::string_view key, Value value) {
    if (!validUtf8(key)) {
        Log::warn("Prefs: refusing a key that is not valid UTF-8");
        return;
    }
    const auto it = values_.find(key);
    // An equal value skips the disk write. Variant equality covers the type too, so setting float
    // 1 over int 1 still counts as a change.
    if (it != values_.end() && it->second == value) return;
    if (it != values_.end()) it->second = std::move(value);
    else values_.emplace(std::string(key), std::move(value));
    write();
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    write();
}

void Prefs::deleteAll() {
    values_.clear();
    write();
}

bool Prefs::save() { return write(); }

void Prefs::load() {
    if (file_.empty()) return;
    AtomicFile::removeLeftovers(file_);
    std::string error;
    const auto text = BoundedFile::read(file_, FileKind::Preferences, error);
    if (!text) {
        // No text with an empty error is not treated as damage: the store stays empty and the file
        // is not moved.
        if (!error.empty()) setAside(error);
        return;
    }
    const auto parsed = JsonInput::parse(*text, error);
    if (!parsed) return setAside(error);
    const json& doc = *parsed;
    if (!doc.is_object()) return setAside("not a JSON object");

    // Entries are independent: a damaged one costs only itself.
    for (const auto& item : doc.items()) {
        std::string why;
        if (auto value = entryValue(item.value(), why)) values_.emplace(item.key(), std::move(*value));
        else
            Log::warn("Prefs: entry " + keyText(item.key()) + " in " + file_.string() + " " + why + " (it held " +
                      Log::quote(item.value().dump(-1, ' ', false, json::error_handler_t::replace), 60) +
                      "); it reads as its default");
    }
}

std::optional<Prefs::Value> Prefs::entryValue(const nlohmann::json& entry, std::string& why) {
    // The object and contains tests must come first, because operator[] on a const json has
    // undefined behaviour for a missing key.
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string()) {
        why = "is not {\"t\": type, \"v\": value}";
        return std::nullopt;
    }
    const auto& type = entry["t"].get_ref<const std::string&>();
    const json& v = entry["v"];
    if (type == kTypeInt) {
        // is_number_integer turns away 1.0, so a number written with a fraction is not quietly
        // taken as an int.
        if (const auto i = v.is_number_integer() ? JsonInput::integer<int>(v) : std::nullopt) return *i;
        why = "is not a 32-bit int";
    } else if (type == kTypeFloat) {
        if (const auto f = JsonInput::finiteFloat(v)) return *f;
        why = "is not a finite float";
    } else if (type == kTypeString) {
        if (v.is_string()) return v.get<std::string>();
        why = "is not a string";
    } else {
        why = "has the unknown type " + Log::quote(type, 20);
    }
    return std::nullopt;
}

void Prefs::setAside(const std::string& reason) {
    values_.clear();
    std::string error;
    const auto aside = engine::setAside(file_, runtime_.clock().now(), error);
    if (aside.empty()) {
        Log::error("Prefs: " + file_.string() + " is damaged (" + reason + ") and cannot be moved aside (" + error +
                   "); starting with empty preferences");
        return;
    }
    Log::warn("Prefs: " + file_.string() + " is damaged (" + reason + "); kept as " + aside.filename().string() +
              ", starting with empty preferences");
}

bool Prefs::write() {
    // A store without a file counts as written, so save() gives true and writable() stays true.
    if (file_.empty()) return true;
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        json v;
        // A float is widened to double here: 0.1f is written as 0.10000000149011612, which narrows
        // back to the same float.
        std::visit([&](const auto& x) { v = x; }, value);
        doc[key] = {{"t", typeName(value.index())}, {"v", std::move(v)}};
    }
    std::string error;
    // Keys and strings were checked on the way in; `replace` only guards against a crash.
    if (AtomicFile::write(file_, doc.dump(1, '\t', false, json::error_handler_t::replace), error)) {
        if (writeFailing_) Log::info("Prefs: " + file_.string() + " is written again");
        writeFailing_ = false;
        return true;
    }
    // Only the first of a run of failures is logged as an error. The map keeps its changes, so the
    // next write that succeeds also saves what failed before.
    if (!writeFailing_) Log::error("Prefs: " + error + "; preferences are kept in memory only");
    else Log::debug("Prefs: still cannot write: " + error);
    writeFailing_ = true;
    return false;
}

} // namespace engine

/*
 * Stores the rebirth counts as one flat JSON object and reads them back slot by slot, so a bad
 * member costs only its own count.
 */
#include "save/EnginData.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"

// Counts {2, 0} give {"Rebirth0":2,"Rebirth1":0}; load finds them again by these names.
std::string EnginData::toText(const std::vector<int>& counts) {
    std::string text = "{";
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i) text += ',';
        text += "\"Rebirth" + std::to_string(i) + "\":" + std::to_string(counts[i]);
    }
    return text + "}";
}

int EnginData::load(std::string_view text, std::vector<int>& counts) {
    // Filled with zeros first, so each early return still leaves a full-length list that matches
    // the sum of 0.
    counts.assign(kSlots, 0);
    if (text.empty()) return 0;
    std::string error;
    const auto parsed = engine::JsonInput::parse(text, error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::warn("EnginData is not a JSON object (" + (parsed ? std::string("another value") : error) +
                          "); every line counts 0 rebirths");
        return 0;
    }
    const nlohmann::json& json = *parsed;
    int sum = 0;
    std::string unusable;
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "Rebirth" + std::to_string(i);
        auto it = json.find(name);
        // A missing member keeps its 0 without a warning.
        if (it == json.end()) continue;
        // The type is tested before the range, and the range before the conversion to int; 2.0 is
        // a float to the parser and is refused.
        if (it->is_number_integer() && *it >= 0 && *it <= kMaxCount) {
            counts[i] = it->get<int>();
            sum += counts[i];
        } else {
            unusable += (unusable.empty() ? "" : ", ") + name + "=" + engine::Log::quote(it->dump(), 40);
        }
    }
    if (!unusable.empty()) engine::Log::warn("EnginData members unusable, counted 0: " + unusable);
    return sum;
}

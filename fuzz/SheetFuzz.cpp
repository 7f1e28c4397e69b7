// Table sheets: the tab-separated source and the JSON form carried in a
// package, each built into the three tables.
#include "core/LanguageData.h"
#include "core/LevelData.h"
#include "core/UnitData.h"
#include "engine/json/JsonInput.h"
#include "fuzz/FuzzSupport.h"

namespace {

void build(const Sheet& sheet) {
    const auto texts = LanguageData::fromSheet(sheet);
    // Whatever the sheet's columns hold, each row has to carry one entry per language.
    for (const auto& info : texts.languageAllData) fuzz::require(info.languageLst.size() == LanguageInfo::languageCount);
    LevelData::fromSheet(sheet);
    // The lookup that follows uses the row count as index, one past the last zero-based row, so
    // the out-of-range case runs for each sheet.
    const auto units = UnitData::fromSheet(sheet);
    (void)units.getConfigByIndex(static_cast<int>(units.unitAllData.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    // The same bytes are tried as tab-separated text and then as JSON; input refused as JSON is a
    // normal outcome, not a finding.
    build(Sheet::fromTsv(input, "fuzz.tsv"));
    std::string error;
    if (const auto json = engine::JsonInput::parse(input, error))
        if (const auto sheet = Sheet::fromJson(*json, error)) build(*sheet);
    return 0;
}

/*
 * Turns sheet rows into a list of suffixes read by position.
 */
#include "core/UnitData.h"

UnitData UnitData::fromSheet(const Sheet& sheet) {
    UnitData data;
    for (const auto& row : sheet.rows) {
        // An empty suffix is kept, but a rejected row leaves no gap: later entries move down one
        // index.
        if (const std::string* suffix = row.cell(1))
            data.unitAllData.push_back(*suffix);
        else
            sheet.reject(row, "has no suffix column");
    }
    return data;
}

std::string UnitData::getConfigByIndex(int index) const {
    // A negative index would read before the list.
    return index >= 0 && index < static_cast<int>(unitAllData.size()) ? unitAllData[static_cast<std::size_t>(index)] : std::string();
}

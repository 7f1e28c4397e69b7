/*
 * Turns sheet rows into text records, skipping a bad row without stopping the load, and finds a
 * record by scanning for its id.
 */
#include "core/LanguageData.h"

#include "core/GameDataUtils.h"
#include "engine/log/Log.h"

LanguageData LanguageData::fromSheet(const Sheet& sheet) {
    LanguageData data;
    for (const auto& row : sheet.rows) {
        LanguageInfo info;
        if (row.cells.size() < 1 + LanguageInfo::languageCount) {
            sheet.reject(row, "needs an id and nine texts, has " + std::to_string(row.cells.size()) + " cells");
            continue;
        }
        if (!GameDataUtils::TryReadInt(row.cells[0], info.Id)) {
            sheet.reject(row, "id " + engine::Log::quote(row.cells[0]) + " is not a number");
            continue;
        }
        // Cells 1 to 9 become indexes 0 to 8; the width check above keeps the end iterator in
        // range, and further cells are ignored.
        info.languageLst.assign(row.cells.begin() + 1, row.cells.begin() + 1 + LanguageInfo::languageCount);
        data.languageAllData.push_back(std::move(info));
    }
    return data;
}

const LanguageInfo* LanguageData::getConfigByID(int id) const {
    for (const auto& info : languageAllData)
        if (info.Id == id) return &info;
    return nullptr;
}

/*
 * Turns sheet rows into level records, then answers questions about them by scanning from the
 * front. Loading checks only that cells are numbers, so range errors surface only when
 * unplayableReason is called.
 */
#include "core/LevelData.h"

#include "core/GameDataUtils.h"
#include "engine/log/Log.h"

LevelData LevelData::fromSheet(const Sheet& sheet) {
    static constexpr const char* columnNames[] = {"level", "exp", "expUnit"};
    LevelData data;
    for (const auto& row : sheet.rows) {
        LevelInfo info;
        int* required[] = {&info.level, &info.exp, &info.expUnit};
        bool ok = true;
        // Index c pairs each column name with its target field. The first bad cell ends the loop,
        // so a row is rejected once, under that column.
        for (std::size_t c = 0; c < 3 && ok; ++c) {
            const std::string* cell = row.cell(c);
            ok = cell && GameDataUtils::TryReadInt(*cell, *required[c]);
            if (!ok) sheet.reject(row, std::string(columnNames[c]) + " " + engine::Log::quote(cell ? *cell : "") + " is not a number");
        }
        if (!ok) continue;
        info.unlockBeltID = GameDataUtils::ReadInt(row.cell(3));
        data.allData.push_back(info);
    }
    return data;
}

std::string LevelData::unplayableReason() const {
    for (const auto& info : allData) {
        const std::string level = "level " + std::to_string(info.level);
        if (info.exp <= 0) return level + " needs an experience of " + std::to_string(info.exp) + ", not more than 0";
        // Both bounds are allowed: 200 passes, 201 is reported.
        if (info.expUnit < 0 || info.expUnit > kMaxExpUnit)
            return level + " has the exponent " + std::to_string(info.expUnit) + ", outside 0 to " + std::to_string(kMaxExpUnit);
    }
    return {};
}

// The pointer refers into allData, so adding rows may invalidate it.
const LevelInfo* LevelData::getConfigByLv(int Lv) const {
    for (const auto& info : allData)
        if (info.level == Lv) return &info;
    return nullptr;
}

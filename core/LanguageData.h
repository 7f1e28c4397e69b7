#pragma once
#include <vector>

#include "core/LanguageInfo.h"
#include "core/Sheet.h"

// The text table: column 0 the id, columns 1..9 the texts.
class LanguageData {
public:
    std::vector<LanguageInfo> languageAllData;

    // Rows with fewer than ten cells or a non-numeric id are logged and left out.
    static LanguageData fromSheet(const Sheet& sheet);
    // The first row with this id, or null.
    const LanguageInfo* getConfigByID(int id) const;
};

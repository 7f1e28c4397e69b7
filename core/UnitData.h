#pragma once
#include <string>
#include <vector>

#include "core/Sheet.h"

// Number suffixes: entry k follows a number of 3k+1 to 3k+3 digits.
class UnitData {
public:
    std::vector<std::string> unitAllData;

    // Column 1 is the suffix (column 0 only numbers the rows for the reader);
    // a row without it is logged and left out.
    static UnitData fromSheet(const Sheet& sheet);
    // The entry, or "" past the end.
    std::string getConfigByIndex(int index) const;
};

#pragma once
#include <string_view>

#include "save/Archive.h"

// One `--set FIELD=VALUE` of `beltworks save edit`, applied to a record by
// the field names of the save's own tables: any archive field ("level=12",
// "gold=5000", "birthDay=null" for an absent day), or a field of one line's
// record ("engineDic.3.earnLv=40"; the line's record is made if it is new).
class ArchiveEdit {
public:
    // Throws std::invalid_argument saying what is wrong with the assignment.
    static void apply(Archive& archive, std::string_view assignment);
};

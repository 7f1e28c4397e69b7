// The level table as a package carries it: a table whose rows are accepted
// gives every level's experience without an overflow, a zero or a throw.
#include "core/LevelData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelData levels = LevelData::fromSheet(Sheet::fromTsv(fuzz::text(data, size), "lvupExp.tsv"));
    if (!levels.unplayableReason().empty()) return 0;
    for (const LevelInfo& level : levels.allData) fuzz::require(level.getExp() > BigInteger(0));
    return 0;
}

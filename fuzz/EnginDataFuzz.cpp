// The preference "EnginData": any text gives exactly 40 counts of 0 to 3
// whose sum is returned.
#include <numeric>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "save/EnginData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<int> counts;
    const int sum = EnginData::load(fuzz::text(data, size), counts);
    fuzz::require(counts.size() == EnginData::kSlots);
    for (int c : counts) fuzz::require(c >= 0 && c <= EnginData::kMaxCount);
    fuzz::require(sum == std::accumulate(counts.begin(), counts.end(), 0));
    return 0;
}

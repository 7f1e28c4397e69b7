// An asset package as the loader reads it: the package, its sheet and the
// three tables built from it.
#include "core/LanguageData.h"
#include "core/LevelData.h"
#include "core/UnitData.h"
#include "engine/resources/AssetBundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto bundle = engine::AssetBundle::decode(fuzz::text(data, size), error);
    fuzz::require((bundle != nullptr) != !error.empty());
    if (!bundle) return 0;
    const auto sheet = Sheet::fromJson(bundle->mainAsset(), error);
    if (!sheet) return 0;
    LanguageData::fromSheet(*sheet);
    LevelData::fromSheet(*sheet);
    UnitData::fromSheet(*sheet);
    return 0;
}

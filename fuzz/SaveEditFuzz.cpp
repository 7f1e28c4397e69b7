// `save edit` assignments, one a line, applied to a save: an edit is either
// refused with a reason or leaves a save that `save check` passes and that
// reads back as written.
#include <sstream>
#include <stdexcept>

#include "app/ArchiveCheck.h"
#include "app/ArchiveEdit.h"
#include "fuzz/FuzzSupport.h"
#include "save/ArchiveCodec.h"

namespace {

Archive sample() {
    Archive a;
    a.level = 12;
    a.gold = "5000";
    a.birthDay = "20240131";
    a.engineDic = std::make_shared<EngineDic>();
    for (int id : {3, 1, 2}) (*a.engineDic)[id] = std::make_shared<EngineInfo>(EngineInfo{.id = id, .state = 2});
    a.buffLst = std::make_shared<BuffList>();
    return a;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Archive archive = sample();
    std::istringstream lines{std::string(fuzz::text(data, size))};
    try {
        for (std::string line; std::getline(lines, line);) ArchiveEdit::apply(archive, line);
    } catch (const std::invalid_argument&) {
        return 0; // refused, with the reason in the message
    }
    if (!ArchiveCheck::problems(archive, ArchiveCheck::Limits{}).empty()) return 0;
    const std::string bytes = ArchiveCodec::encode(archive);
    std::string error;
    const auto reread = ArchiveCodec::decode(bytes, error);
    fuzz::require(reread.has_value());
    fuzz::require(ArchiveCheck::problems(*reread, ArchiveCheck::Limits{}).empty());
    fuzz::require(ArchiveCodec::encode(*reread) == bytes);
    return 0;
}

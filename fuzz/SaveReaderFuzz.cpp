// The save file "AAAA": any bytes either decode to an Archive that encodes
// and decodes again to the same record, or fail with a reason.
#include "fuzz/FuzzSupport.h"
#include "save/ArchiveCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto archive = ArchiveCodec::decode(fuzz::text(data, size), error);
    fuzz::require(archive.has_value() != !error.empty());
    if (!archive) return 0;
    std::string again;
    const auto reread = ArchiveCodec::decode(ArchiveCodec::encode(*archive), again);
    fuzz::require(reread.has_value());
    fuzz::require(ArchiveCodec::encode(*reread) == ArchiveCodec::encode(*archive));
    return 0;
}

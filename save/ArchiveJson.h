#pragma once
#include <nlohmann/json.hpp>

#include "save/Archive.h"

// The archive as JSON, for inspecting saves and comparing them with what
// other programs read: members by name in file order, absent ones as null,
// line records keyed by their decimal line id, and members of the file this
// game does not know under "unknownMembers".
class ArchiveJson {
public:
    static nlohmann::ordered_json toJson(const Archive& archive);
    static nlohmann::ordered_json toJson(const EngineInfo& line);
    static nlohmann::ordered_json toJson(const EventBuffInfo& buff);
};

/*
 * Turns save records into JSON by recursion: record() walks a record's field list and hands each
 * member to value(), whose overloads for lines and buffs call record() again. toJson(Archive) then
 * appends the unknown members.
 */
#include "save/ArchiveJson.h"

#include <type_traits>

namespace {

using Json = nlohmann::ordered_json;

template <class R>
Json record(const R& r);

template <class T>
Json value(const T& v) {
    if constexpr (std::is_enum_v<T>) return std::underlying_type_t<T>(v);
    else return v;
}

Json value(const std::optional<std::string>& s) { return s ? Json(*s) : Json(); }

Json value(const std::shared_ptr<EngineDic>& dic) {
    if (!dic) return nullptr;
    Json out = Json::object();
    for (const auto& [key, info] : *dic) out[std::to_string(key)] = info ? record(*info) : Json();
    return out;
}

Json value(const std::shared_ptr<BuffList>& lst) {
    if (!lst) return nullptr;
    Json out = Json::array();
    for (const auto& b : *lst) out.push_back(b ? record(*b) : Json());
    return out;
}

template <class R>
Json record(const R& r) {
    Json out = Json::object();
    // A new value() overload must stand above this template, or the generic one is chosen for
    // library types such as shared_ptr.
    R::forEachField(r, [&](std::string_view name, const auto& member) { out[std::string(name)] = value(member); });
    return out;
}

} // namespace

nlohmann::ordered_json ArchiveJson::toJson(const Archive& a) {
    Json out = record(a);
    if (a.unknownMembers.empty()) return out;
    // ordered_json stores members in a vector, so adding another to `out` while `unknown` is in
    // use could leave the reference dangling.
    Json& unknown = out["unknownMembers"] = Json::object();
    for (const UnknownMember& u : a.unknownMembers) {
        // Tested first, so that a member that cannot be kept shows its description instead of a
        // value.
        if (!u.keepable()) unknown[u.name] = "(" + u.description() + ": not kept)";
        else if (u.type.binaryType == UnknownMember::kString) unknown[u.name] = value(u.text);
        else if (u.value.kind == NrbfValue::Kind::Float) unknown[u.name] = u.value.f;
        else if (u.value.kind == NrbfValue::Kind::Bool) unknown[u.name] = u.value.i != 0;
        else unknown[u.name] = u.value.i;
    }
    return out;
}
nlohmann::ordered_json ArchiveJson::toJson(const EngineInfo& e) { return record(e); }
nlohmann::ordered_json ArchiveJson::toJson(const EventBuffInfo& b) { return record(b); }

/*
 * Splits one assignment at its first '=' and stores the value in the archive member of that name.
 * The record type's forEachField supplies the names with typed references, and overload resolution
 * on the member's type picks the parse() that converts the text, so the names are not repeated
 * here. A bad assignment ends in std::invalid_argument, and fail() puts the field's name in front
 * of the reason.
 */
#include "app/ArchiveEdit.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

[[noreturn]] void fail(std::string_view field, const std::string& why) {
    throw std::invalid_argument(std::string(field) + ": " + why);
}

template <class Int>
Int integer(std::string_view field, std::string_view text) {
    Int v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" reads 12 without an error;
    // comparing the end pointer is what refuses it. Empty text and values too large for Int come
    // back as an error code.
    if (ec != std::errc() || end != text.data() + text.size())
        fail(field, "'" + std::string(text) + "' is not a whole number that fits");
    return v;
}

// bool is an integral type as well, but a plain function wins over the template below, so "true"
// is understood and 2 is refused.
void parse(std::string_view field, std::string_view text, bool& v) {
    if (text == "true" || text == "1") v = true;
    else if (text == "false" || text == "0") v = false;
    else fail(field, "takes true or false, not '" + std::string(text) + "'");
}
void parse(std::string_view, std::string_view text, std::string& v) { v = text; }
// The word null clears the value, while an empty text is stored as a present, empty string.
void parse(std::string_view, std::string_view text, std::optional<std::string>& v) {
    if (text == "null") v.reset();
    else v = std::string(text);
}
// setField() compiles a parse() call for the type of each member it visits, so the containers need
// overloads even though these only refuse.
void parse(std::string_view field, std::string_view, std::shared_ptr<EngineDic>&) {
    fail(field, "set a line's fields one by one, as engineDic.ID.FIELD=VALUE");
}
void parse(std::string_view field, std::string_view, std::shared_ptr<BuffList>&) {
    fail(field, "boosts cannot be edited");
}
template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
void parse(std::string_view field, std::string_view text, T& v) {
    // An enum is given by its number, not its name, and is read as its underlying type.
    if constexpr (std::is_enum_v<T>) v = T(integer<std::underlying_type_t<T>>(field, text));
    else v = integer<T>(field, text);
}

// Sets the member called `name` of a record; false when it has none.
template <class R>
bool setField(R& record, std::string_view name, std::string_view text) {
    bool found = false;
    // The return inside leaves only the visit of one member; the walk itself goes on. Whatever
    // parse() throws passes straight through to the caller.
    R::forEachField(record, [&](std::string_view member, auto& value) {
        if (member != name) return;
        parse(name, text, value);
        found = true;
    });
    return found;
}

EngineInfo& lineRecord(Archive& archive, std::string_view field, std::string_view idText) {
    const int id = integer<int>(field, idText);
    if (!archive.engineDic) archive.engineDic = std::make_shared<EngineDic>();
    auto& slot = (*archive.engineDic)[id];
    // operator[] puts a null pointer under a new id, so it is filled at once. Setting id to the
    // key keeps the match that ArchiveCheck tests.
    if (!slot) slot = std::make_shared<EngineInfo>(EngineInfo{.id = id});
    return *slot;
}

} // namespace

void ArchiveEdit::apply(Archive& archive, std::string_view assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        throw std::invalid_argument("'" + std::string(assignment) + "' is not FIELD=VALUE");
    const std::string_view field = assignment.substr(0, eq), text = assignment.substr(eq + 1);
    constexpr std::string_view kLines = "engineDic.";
    if (field.starts_with(kLines)) {
        const std::string_view rest = field.substr(kLines.size());
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) fail(field, "a line's field is engineDic.ID.FIELD");
        EngineInfo& line = lineRecord(archive, field, rest.substr(0, dot));
        // Writing the id would part the record from its key, so it is refused before setField()
        // could find the member.
        if (rest.substr(dot + 1) == "id") fail(field, "a line's id is its key in engineDic");
        if (!setField(line, rest.substr(dot + 1), text)) fail(field, "a line's record has no such field");
        return;
    }
    if (!setField(archive, field, text)) fail(field, "the save has no such field");
}

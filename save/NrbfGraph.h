#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The object graph of a binary-formatter stream, as read: every object,
// string and array by its id, member values by name. References stay ids so
// that a damaged stream can never make us follow a cycle.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Int, Bool, Float, Ref };
    Kind kind = Kind::Null;
    std::int64_t i = 0; // Int, Bool (0/1), Ref (object id)
    double f = 0;

    static NrbfValue null() { return {}; }
    static NrbfValue integer(std::int64_t v) { return {Kind::Int, v, 0}; }
    static NrbfValue boolean(bool v) { return {Kind::Bool, v ? 1 : 0, 0}; }
    static NrbfValue real(double v) { return {Kind::Float, 0, v}; }
    static NrbfValue ref(std::int32_t id) { return {Kind::Ref, id, 0}; }
};

// How a member is declared in its class's record: the format's binary type
// and, for a primitive, its primitive type. Empty when the record carried no types.
struct NrbfMemberType {
    std::uint8_t binaryType = 0;
    std::uint8_t primitive = 0;
};

struct NrbfClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    const NrbfClassInfo* info = nullptr; // Class: shared by every object of that class
    std::vector<NrbfValue> values;       // Class: one per member name
    std::int32_t length = 0;             // Array: its declared length
    // Array: the non-null elements with their index, so that runs of nulls
    // cost nothing however long the stream claims they are.
    std::vector<std::pair<std::int32_t, NrbfValue>> elements;
    std::string text; // String

    const NrbfValue* member(std::string_view name) const;
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, NrbfObject> objects;
    std::vector<std::unique_ptr<NrbfClassInfo>> classes;

    const NrbfObject* find(const NrbfValue& v) const;
};

#include "save/UnknownMember.h"

namespace {
constexpr std::uint8_t kDecimal = 5; // its value is not read, so it cannot be written back
}

bool UnknownMember::keepable() const {
    return type.binaryType == kString || (type.binaryType == kPrimitive && type.primitive != kDecimal);
}

std::string UnknownMember::description() const {
    if (type.binaryType == kString) return "a string";
    if (type.binaryType == kPrimitive) return "primitive type " + std::to_string(type.primitive);
    return "member type " + std::to_string(type.binaryType);
}

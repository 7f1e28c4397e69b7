#pragma once
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast<T*> of a component, remembered per dynamic type. The library's
// cast compares type names with strcmp on every miss, and the frame's walks
// ask every component of every node each frame; whether a class is a T, and
// where its T part sits, never changes.
template <class T, class C>
T* componentCast(C* c) {
    if (!c) return nullptr;
    struct Cast {
        bool is = false;
        std::ptrdiff_t offset = 0;
    };
    thread_local std::unordered_map<const std::type_info*, Cast> known;
    auto [it, added] = known.try_emplace(&typeid(*c));
    if (added) {
        T* t = dynamic_cast<T*>(c);
        if (t) it->second = {true, reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)};
        return t;
    }
    return it->second.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second.offset) : nullptr;
}

} // namespace engine

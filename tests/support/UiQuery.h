#pragma once
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What a player sees of a widget, by its path from a scene root.
namespace support {

inline engine::Node* nodeAt(engine::Runtime& rt, const std::string& path) { return rt.scenes().find(path); }

// The label's text, or a marker naming the path when there is no label there.
inline std::string textAt(engine::Runtime& rt, const std::string& path) {
    engine::Node* n = nodeAt(rt, path);
    auto* t = n ? n->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no label " + path + ">";
}

inline bool shownAt(engine::Runtime& rt, const std::string& path) {
    engine::Node* n = nodeAt(rt, path);
    return n && n->activeInHierarchy();
}

// A button a player could press now.
inline bool liveAt(engine::Runtime& rt, const std::string& path) {
    engine::Node* n = nodeAt(rt, path);
    auto* b = n ? n->getComponent<engine::Button>() : nullptr;
    return b && b->interactable() && n->activeInHierarchy();
}

} // namespace support

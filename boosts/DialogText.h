#pragma once
#include <string>

#include "core/GameDataMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

// Small look-ups the reward dialogs share: a widget by path under a node,
// a text of the text table, a label that may be missing.
namespace DialogText {

template <class T>
T* at(const engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<T>() : nullptr;
}

inline std::string language(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

inline void set(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

} // namespace DialogText

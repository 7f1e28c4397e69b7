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

// The text table writes line breaks as a backslash and an "n".
inline std::string language(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    std::string text = data ? data->getLanguageTxt(id) : "";
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

inline void set(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

} // namespace DialogText

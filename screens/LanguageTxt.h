#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// Keeps a node's labels in the current language: it listens for language
// changes while shown, and a label hidden during a change catches up when it
// shows again.
class LanguageTxt : public engine::Component {
public:
    struct languageInfo {
        engine::Ref<engine::Text> text;
        int languageID = 0; // the text id shown in it
    };
    // The text whose "\n" pairs become line breaks.
    static constexpr int kBrokenLinesText = 48;

    virtual void updateTxt(const std::string& data);

    int preLanguageId = -1;
    std::vector<languageInfo> languageInfos;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int listening_ = 0;
};

#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "uikit/BaseUI.h"

namespace engine {
class Button;
class Node;
class Toggle;
} // namespace engine

// The settings panel from the top bar: sound, language, privacy, rating the
// game, close; and a hidden developer button that pays out in test mode.
class SetUI : public BaseUI {
public:
    // Gold the developer button adds per press once unlocked.
    static constexpr long long kCheatGold = 100000000000LL;

    void onSoundToggle(bool on);
    void onCheatClick();

    engine::Ref<engine::Node> androidObj;
    engine::Ref<engine::Node> IOSObj;
    std::string path = "Android/";
    engine::Ref<engine::Toggle> toggl;
    engine::Ref<engine::Button> cheatBtn;
    int cheatBtnClickNum = 0;

protected:
    void start() override;

private:
    engine::Node& groups() const;
    void bind(const char* name, void (SetUI::*action)());
    void openConsent();
    void openLanguage();
    void openStore();
    void close();
};

/*
 * Connects the settings buttons at start and hands each press to the part of the game that does
 * the work: consent to the SDK supervisor, language to GameUIMgr, sound to MusicControl. The
 * buttons are looked up by path from the node above the groups, and one that is absent is skipped.
 * Presses of the hidden button are counted here for as long as this panel exists.
 */
#include "screens/SetUI.h"

#include "config/BuildSettings.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/MusicControl.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/ButtonClick.h"
#include "screens/GameUIMgr.h"

using engine::Node;

// The template sets the two groups; the buttons are found under the group in use.
void SetUI::start() {
    if (androidObj) androidObj->setActive(true);
    if (IOSObj) IOSObj->setActive(false);
    if (androidObj) toggl = androidObj->getComponentInChildren<engine::Toggle>(true);
    if (toggl) toggl->onValueChanged.addListener([this](bool on) { onSoundToggle(on); });
    bind("secretBtn", &SetUI::openConsent);
    bind("languageBtn", &SetUI::openLanguage);
    bind("dianzhanBtn", &SetUI::openStore);
    bind("closeBtn", &SetUI::close);
    if (Node* cheat = groups().find(path + "Text/CheatBtn")) cheatBtn = cheat->getComponent<engine::Button>();
    if (cheatBtn) cheatBtn->onClick.addListener([this] { onCheatClick(); });
}

// path already includes the group's name, so lookups begin at the group's parent:
// "Android/closeBtn" is resolved from there. Without androidObj or a parent for it, the panel's
// own node serves as root.
Node& SetUI::groups() const { return androidObj && androidObj->parent() ? *androidObj->parent() : node(); }

void SetUI::bind(const char* name, void (SetUI::*action)()) {
    Node* n = groups().find(path + name);
    auto* button = n ? n->getComponent<engine::Button>() : nullptr;
    if (button) button->onClick.addListener([this, action] { (this->*action)(); });
}

void SetUI::onSoundToggle(bool on) {
    playButtonClick();
    if (MusicControl* music = MusicControl::getInst()) music->CloseMusice(on);
}

void SetUI::openConsent() {
    if (SDKSupervisorDemo::_ins) SDKSupervisorDemo::_ins->ShowConsent();
    playButtonClick();
}

void SetUI::openLanguage() {
    if (GameUIMgr* ui = GameUIMgr::getInst()) ui->openLanguageUI(false);
    playButtonClick();
    node().destroy();
}

void SetUI::openStore() {
    engine::Runtime::get().device().openURL(std::string(Config::URL_evaluate));
    playButtonClick();
}

void SetUI::close() {
    node().destroy();
    playButtonClick();
}

// Only while the ad-control server has test mode on, past the set number of presses.
void SetUI::onCheatClick() {
    ++cheatBtnClickNum;
    const bool testMode = SDKSupervisorDemo::_ins && SDKSupervisorDemo::_ins->IsShowBT();
    // The comparison is strict: with a threshold of, say, 10, press 11 is the first that can pay.
    // Presses made outside test mode still count toward it.
    if (cheatBtnClickNum > BELTWORKS_CHEAT_PRESS_THRESHOLD && testMode)
        if (GameMgr* game = GameMgr::getInst()) game->addGold(BigInteger(kCheatGold), false);
}

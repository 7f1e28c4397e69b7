#pragma once
#include <string>

#include "core/BigInteger.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class Engine;
struct EngineInfo;

// The unlock offer of a line: a free unlock once the player's level reaches
// the line's opening level, and before that an early unlock after one or two
// rewarded videos (one level short: one video; two or more: two). Line 2
// unlocks by level only.
class BeltUnLockUI : public engine::Component {
public:
    engine::Button* adsBtn = nullptr;
    engine::Button* moneyLockBtn = nullptr;
    BigInteger gold;
    int beltId = 0;
    int openLv = 1;
    BigInteger unlockGoldNum;
    EngineInfo* info = nullptr;
    int needAdsNum = 0;
    engine::Text* adsTxt = nullptr;

    void init(int id, EngineInfo* info, Engine* engine, int openLv);
    void updateUI();
    void switchLanguage(const std::string& str = "");
    void adsBtnInteractable(bool on);
    void moneyLockBtnInteractable(bool on);
    std::string unlockNeedGold();

    void onMoneyClick();
    void onAdsClick();

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::Routine refresh();
    // Works from the record alone: a video may end after its offer is gone.
    static void unlockLine(EngineInfo* info, int beltId, int openLv, bool byLevel);
    void setCaptions(bool shown);

    int languageHandle_ = 0;
};

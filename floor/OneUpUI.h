#pragma once
#include <string>

#include "core/BeltUpType.h"
#include "core/BigInteger.h"
#include "core/GameMgr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
} // namespace engine
class EngineUI;

// One upgrade axis of a working line: its value, the price of the next level,
// a buy button and, after a single purchase, an offer that buys as many
// further levels as the balance allows (3 to 10) in one tap.
class OneUpUI : public engine::Component {
public:
    // Set by the panel template.
    BeltUpType type = BeltUpType::earn;
    engine::Button* upBtn = nullptr;
    engine::Image* upIconImg = nullptr;
    engine::Button* upBtnMore = nullptr;
    engine::Text* outTxt = nullptr;
    engine::Node* outIcon = nullptr;
    engine::Text* priceTxt = nullptr;
    engine::Text* priceMoreTxt = nullptr;
    engine::Text* priceMoreNumTxt = nullptr;

    EngineUI* parentClass = nullptr;
    int upNum = 0;
    BigInteger oneUpGold;
    BigInteger moreUpGold;
    int maxLv = GameMgr::kMaxUpgradeLevel;
    int lv = 1;
    int id = 0;
    bool canUpdate = false;

    void initUI(int id, int lv, BeltUpType type, EngineUI* parentClass);
    void updateUI(int lv, const std::string& otherData = "");
    void upGradeByAds();
    void showMoreUpBtn(bool show);
    void updateUpMoreUI();
    bool isMaxLv() const { return lv >= maxLv; }
    void receiveEvent(int id, BeltUpType type);

    // The two taps, also bound to the buttons.
    void onUpClick();
    void onUpMoreClick();

protected:
    void onDestroy() override;

private:
    // Line 1's belt-speed group carries the guide's second step.
    bool isGuideGroup() const;
    void setAffordable(bool affordable);

    int eventHandle_ = 0;
    bool bound_ = false;
};

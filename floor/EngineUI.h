#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timer.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
} // namespace engine
class Engine;
class OneUpUI;
struct EngineInfo;

// The panel over a production line: locked ("LV n"), the unlock offer, or
// working with its three upgrade groups, the ad-upgrade and reset buttons and
// the booster gauge, a held dial whose needle charges a bar that raises the
// line's profit, production and belt speed in five grades.
class EngineUI : public engine::Component {
public:
    // Templates of the locked layout and the unlock offer.
    static constexpr const char* kLockPre = "Prefabs/Floor/lock";
    static constexpr const char* kCanLockPre = "Prefabs/Floor/canLock";
    static constexpr int kProfitByGrade[6] = {100, 120, 160, 180, 220, 260};

    EngineInfo* info = nullptr;
    Engine* engine = nullptr;
    // Set by the panel template.
    OneUpUI* earnUI = nullptr;
    OneUpUI* productivityUI = nullptr;
    OneUpUI* beltUI = nullptr;
    engine::Button* adsUpBtn = nullptr;
    engine::Button* resetButton = nullptr;
    // Takes the reset button's place once the line has had its three resets
    // and is fully upgraded again.
    engine::Button* rebirthButton = nullptr;
    engine::Image* resetLevelImage = nullptr;
    engine::Vec2 buttonPos1, buttonPos2;
    engine::Text* resetText = nullptr;
    engine::Node* upBtnTr = nullptr;
    std::string lockPre = kLockPre;
    std::string canLockPre = kCanLockPre;
    engine::Ref<engine::Node> lockTr, canlockTr;
    int openLv = 1;

    // Looked up under the panel when it wakes.
    engine::Image* resetButtonImage = nullptr;
    engine::Text* resetButtonText = nullptr;
    engine::Node* boosterObj = nullptr;
    engine::Node* needleTransform = nullptr;
    engine::Image* energyImage = nullptr;
    engine::Image* boosterImage = nullptr;
    engine::Node* boosterAdsImage = nullptr;
    engine::Node* guideObj = nullptr;
    engine::Animator* fingerAnimation = nullptr;
    engine::Text* guideText = nullptr;

    bool isPress = false;
    float needleRotateSpeed = -20;
    float maxRotate = 225;
    float minRange_GetEnergy = 245;
    float maxRange_GetEnergy = 340;
    float getEnergySpeed = 0.125f;
    float lossEnergySpeed = 0.1f;
    float currentGradeEnergy = 0;
    float currentEnergy = 0;
    bool isLossEnergyByFull = false;
    bool isGuiding = false;
    engine::Timer checkGuideIDisposable;
    bool isClickGuiding = false;

    void initUI(EngineInfo* info, int openLv, Engine* engine);
    void updateUI();
    void updateAdsBtn();
    void UpdateResetButtonState();
    void UpdateRebirthButtonState();
    // The game state's rules for this line's reset and rebirth.
    bool canReset() const;
    bool canRebirth() const;
    void UpdateResetLevelSprite();
    void UpdateText(const std::string& str = "");
    void OnBoosterButtonDown();
    void OnBoosterButtonUp();
    void LossEnergyByFull();
    void ReturnEnergyMulti();
    void InitGuide();
    void ClickGuide();

    void onAdsUpClick();
    void onResetClick();
    void onRebirthClick();
    // The needle's angle, 0 <= a < 360.
    float needleAngle() const;
    bool allMax() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void setNeedle(float degrees);
    void swingBack(float dt);
    void applyGrade(int grade);
    static bool superAccelerating();
    void placeExtraButton(engine::Button* button);
    void showIfOffered(engine::Button* button, bool offered);
    // Lines 1 and 2 before a third line works.
    bool inOpening() const;
    void endGuide();
    void destroyLayout(engine::Ref<engine::Node>& tr);

    void lookUp();

    int languageHandle_ = 0;
    bool lookedUp_ = false;
    bool adsBound_ = false;
    bool markerDown_ = false;
    engine::TweenHandle fillTween_;
};

#pragma once
#include "boosts/VideoButtonCheck.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "floor/RebirthDialogSeam.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class Engine;
struct EngineInfo;

// Raises a line's rebirth count after a rewarded video: that line's price is
// multiplied (x10, x50, x100) and every line's price gains 2 %. It states its
// price (the line fully upgraded, given back) and takes the rebirth only once
// that is paid. The dialog is hidden by moving it far away, so its texts stay
// ready.
class UIRebirthPanel : public engine::Component, public RebirthDialogSeam {
public:
    void openRebirthPanel(EngineInfo* info) override { OnShow(info); }
    static constexpr const char* kCheckKey = "LoopRebirthButtonADS";
    static constexpr float kAway = 4000;

    // The line price factor now and after one more rebirth, for a rebirth count.
    static std::pair<int, int> lineFactors(int rebirths);

    void OnShow(EngineInfo* info);
    void OnRebirthButtonClick();
    void OnCloseButtonClick();
    bool isShown() const;
    void UpdateText();

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> descriptText;
    engine::Ref<engine::Text> mineProfitText;
    engine::Ref<engine::Text> allProfitText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> rebirthButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> rebirthButtonText;
    engine::Ref<engine::Text> closeButtonText;
    EngineInfo* _info = nullptr;
    Engine* engine = nullptr;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void rebirth();
    void moveAway();
    int rebirthCount() const;
    // The line has paid the rebirth's price (and has one left).
    bool paid() const;

    VideoButtonCheck videoCheck_{kCheckKey};
    int languageHandle_ = 0;
};

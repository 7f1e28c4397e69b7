#pragma once
#include "boosts/VideoButtonCheck.h"
#include "core/TipType.h"
#include "uikit/BaseUI.h"
#include "engine/scene/Ref.h"
#include "uikit/Callback.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The offer of a won boost or super acceleration: it is granted only after
// the player has watched a rewarded video; cancelling grants nothing.
class UITipPanel : public BaseUI {
public:
    static constexpr const char* kCheckKey = "LoopADSState";

    void OnShow(TipType eventType, CommonWorkFlow::Callback<> _callBack);
    void OnADSButtonClick();
    void OnCancelButtonClick();

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Text> descirptText;
    CommonWorkFlow::Callback<> callback;
    TipType _eventType = TipType::virusAccelerate;

protected:
    void awake() override;

private:
    // The analytics names of the offer kinds, and whether `_eventType` is one.
    bool isOffer() const;
    void sendEvent(const char* what) const;
    void hide();

    VideoButtonCheck videoCheck_{kCheckKey};
};

#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "core/TipType.h"
#include "uikit/BaseUI.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
} // namespace engine

// The general tip dialog: the boost notices (an icon, a message and a
// confirm button) go here; the tips with a panel of their own do not.
class CommonTipUI : public BaseUI {
public:
    using TipCallback = std::function<void(int)>;
    // The notices' button reads this in every language.
    static constexpr const char* kSureLabel = "Sure";
    static constexpr float kCloseDelay = 0.1f;

    void openTip(TipType tipType, TipCallback callBack, int tipInt = 0, const std::string& tipStr = "");
    void startAtion();
    void reset();
    void setOneBtnUI();
    void loadIcon(const std::string& path);
    // The confirm button's action.
    void onSureClick();

    engine::Ref<engine::Node> tip;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> msgTxt;
    engine::Ref<engine::Text> earnTxt;
    engine::Ref<engine::Button> btnEarn;
    engine::Ref<engine::Button> btnEarn2;
    engine::Ref<engine::Text> btnEarnLabelTxt;
    engine::Ref<engine::Text> btnEarnLabelTxt2;
    engine::Ref<engine::Node> btnEarnBg;
    engine::Ref<engine::Image> iconImg;

    TipCallback callBack;
    TipType curTipType = TipType::virusAccelerate;
    bool havaTip = false;
    int tipInt = 0;
    std::string tipStr;
    bool onlyTip = false;

protected:
    void awake() override;

private:
    engine::Routine closeTip();
};

#pragma once
#include <array>

#include "engine/scene/Ref.h"
#include "uikit/BaseUI.h"

namespace engine {
class Button;
class Node;
} // namespace engine
class UIEvaluateStarsButton;

// Asks for one to five stars: five lead to the store page, fewer to a
// comment view. Rating or dismissing is remembered in the game state; the
// panel destroys itself when done.
class UIEvaluatePanel : public BaseUI {
public:
    static constexpr const char* kStoreCaption = "Google Play";
    static constexpr int kSuggestText = 35;

    void StarsButtonOnClick(int index);
    void onContinue();
    void onNextTime();
    void onClose();
    void onCommentSend();

    engine::Ref<engine::Button> m_CloseBut;
    engine::Ref<engine::Button> m_NextTimeBut;
    engine::Ref<engine::Button> m_ContinueBut;
    std::array<engine::Ref<UIEvaluateStarsButton>, 5> m_StarsArray;
    engine::Ref<engine::Node> nostarTxt;
    engine::Ref<engine::Node> star4Txt;
    engine::Ref<engine::Node> star5Txt;
    engine::Ref<engine::Node> scorePanel;
    engine::Ref<engine::Node> commentPanel;
    engine::Ref<engine::Button> commentSendBtn;
    engine::Ref<engine::Button> commentCloseBtn;
    bool m_ButControl = true;
    int selectStarNum = -1; // none chosen yet

protected:
    void start() override;

private:
    void bindButtons();
    void resetStars();
    void reject(const char* eventName);
    void done();
};

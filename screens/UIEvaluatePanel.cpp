/*
 * Runs the star rating from the first press to the panel's end. Choosing a star stores its index
 * from 0 to 4 in selectStarNum, reveals the continue and next-time buttons and captions the former
 * to match. Continue reads that index and either opens the store page or swaps the score view for
 * the comment view. Each way out reports to GameMgr, as rated or rejected, before done() destroys
 * the node.
 */
#include "screens/UIEvaluatePanel.h"

#include "screens/ScreenLayers.h"

#include "core/Config.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ButtonClick.h"
#include "platform/PlatformHelper.h"
#include "screens/UIEvaluateStarsButton.h"

using engine::Node;

namespace {

// An unset reference is skipped here and in the overload below, so callers need no tests of their
// own.
void show(const engine::Ref<Node>& n, bool shown) {
    if (n) n->setActive(shown);
}

void show(const engine::Ref<engine::Button>& b, bool shown) {
    if (b) b->node().setActive(shown);
}

void designEvent(const char* name) {
    if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent(name);
}

engine::Text* labelUnder(const engine::Ref<Node>& n, const char* path) {
    Node* child = n ? n->find(path) : nullptr;
    return child ? child->getComponent<engine::Text>() : nullptr;
}

void onPress(const engine::Ref<engine::Button>& b, std::function<void()> action) {
    if (b)
        b->onClick.addListener([action = std::move(action)] {
            // The sound comes first, since the action may end in done() and take the panel with
            // it.
            playButtonClick();
            action();
        });
}

} // namespace

void UIEvaluatePanel::start() {
    bindButtons();
    resetStars();
    designEvent("Judge_Appear");
    auto* canvas = getComponent<engine::Canvas>();
    if (!canvas) canvas = node().addComponent<engine::Canvas>();
    // With its own sorting the panel is drawn at the rating layer, whatever its place in the node
    // tree.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(ScreenLayers::rating);
}

void UIEvaluatePanel::bindButtons() {
    // The index is captured by value, so each listener keeps the number of its own star.
    for (int i = 0; i < static_cast<int>(m_StarsArray.size()); ++i)
        if (m_StarsArray[i]) onPress(m_StarsArray[i]->m_StarsButton, [this, i] { StarsButtonOnClick(i); });
    onPress(m_ContinueBut, [this] { onContinue(); });
    onPress(m_NextTimeBut, [this] { onNextTime(); });
    onPress(m_CloseBut, [this] { onClose(); });
    onPress(commentCloseBtn, [this] { onClose(); });
    onPress(commentSendBtn, [this] { onCommentSend(); });
}

void UIEvaluatePanel::resetStars() {
    m_ButControl = true;
    for (auto& star : m_StarsArray)
        if (star) star->light(false);
    show(m_NextTimeBut, false);
    show(m_ContinueBut, false);
    for (const auto& hint : {star4Txt, star5Txt})
        if (engine::Text* award = labelUnder(hint, "awardText")) award->setText("");
}

void UIEvaluatePanel::StarsButtonOnClick(int index) {
    // Goes false with the fifth star and stays so until resetStars(), which start() calls.
    if (!m_ButControl) return;
    // Index 2 lights stars 0 to 2 and puts out 3 and 4, so a lower choice also takes back a higher
    // one.
    for (int i = 0; i < static_cast<int>(m_StarsArray.size()); ++i)
        if (m_StarsArray[i]) m_StarsArray[i]->light(i <= index);
    selectStarNum = index;
    show(m_NextTimeBut, true);
    show(m_ContinueBut, true);
    show(nostarTxt, false);
    engine::Text* caption = m_ContinueBut ? labelUnder(engine::Ref<Node>(&m_ContinueBut->node()), "Text") : nullptr;
    const bool five = index == 4;
    if (caption) {
        if (five)
            caption->setText(kStoreCaption);
        else if (const GameDataMgr* data = GameDataMgr::getInst())
            data->setLanguageTxt(caption, kSuggestText);
    }
    if (five) m_ButControl = false; // five stars stay chosen
    show(star4Txt, !five);
    show(star5Txt, five);
}

void UIEvaluatePanel::onContinue() {
    GameMgr* game = GameMgr::getInst();
    // Index 4 means five stars. The button is hidden until a star is chosen, so a press does not
    // meet the initial -1.
    if (selectStarNum == 4) {
        // Leaving for the store page already counts as rated; no answer from it is awaited.
        if (game) game->markRated();
        engine::Runtime::get().device().openURL(std::string(Config::URL_evaluate));
        designEvent("Judge_GooglePlay_Click");
        done();
        return;
    }
    // The panel lives on with the comment view; sending counts as rated, closing it goes through
    // reject().
    show(commentPanel, true);
    show(scorePanel, false);
    designEvent("Judge_Suggest_Click");
}

void UIEvaluatePanel::onNextTime() { reject("Judge_NextTime_Click"); }

void UIEvaluatePanel::onClose() { reject("Judge_Close_Click"); }

void UIEvaluatePanel::reject(const char* eventName) {
    if (GameMgr* game = GameMgr::getInst()) game->rejectRating();
    designEvent(eventName);
    done();
}

// The comment itself goes nowhere; sending it counts as having rated.
void UIEvaluatePanel::onCommentSend() {
    if (GameMgr* game = GameMgr::getInst()) game->markRated();
    done();
}

void UIEvaluatePanel::done() { node().destroy(); }

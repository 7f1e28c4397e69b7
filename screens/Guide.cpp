#include "screens/Guide.h"

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "floor/EventScreenSeam.h"
#include "screens/ControlAnimation.h"
#include "screens/GameUIMgr.h"
#include "screens/TutorialProgress.h"

using engine::Node;
using engine::Vec3;

namespace {

// Steps 1, 2 and 4 hang under a line (world units); 3 and 5 under the screen
// UI (canvas units, hence their own scale). Each fingertip sits on its control:
// 1 on line 1's first belt, 2 on the belt-speed buy button of its panel, 3 on
// the top bar's level-up button, 4 on line 2's unlock button, 5 on the event
// button. Each step's short line sits where it hides neither the control nor
// the hand's sweep.
const Guide::Step kSteps[] = {
    {false, {-0.9f, -0.1f, 0}, false, {}, "point", 3220, {0.6f, 0.95f}},
    {false, {0.42f, -1.2f, 0}, false, {}, "point_1", 3221, {-0.3f, 1.9f}},
    {true, {400, -275, 0}, true, {150, 150, 1}, "point_1", 3222, {-1.3f, -1.3f}},
    {false, {-1.3f, -0.68f, 0}, false, {}, "point_1", 3223, {0, 0.85f}},
    {true, {40, -32, 0}, true, {120, 120, 1}, "point_1", 3224, {-2.7f, 0}},
};

// The tutorial's event comes this long after it reaches its event step.
constexpr float kTutorialEventWait = 15;
constexpr int kEventStep = 4;

} // namespace

const Guide::Step* Guide::step(int index) {
    return index >= 1 && index <= 5 ? &kSteps[index - 1] : nullptr;
}

void Guide::createGuide(int index, Node* parentTR) {
    if (const Step* s = step(index); s && placeHand(*s, parentTR)) {
        curIndex = index;
        isGuide = true;
        aniName = s->animation;
        if (auto* control = guideClone->getComponent<ControlAnimation>()) control->play(aniName);
    }
    const GameUIMgr* ui = GameUIMgr::getInst();
    showHide(!(ui && ui->havaTip()));
}

bool Guide::placeHand(const Step& s, Node* parentTR) {
    if (!parentTR) {
        engine::Log::error("guide: no node to point at");
        return false;
    }
    Node* hand = engine::Runtime::get().resources().instantiate(guideTr);
    if (!hand) {
        engine::Log::error("guide: no hand template at " + guideTr);
        return false;
    }
    hand->setName("guideClone");
    hand->setParent(parentTR, s.keepWorld);
    hand->setLocalPosition(s.position);
    if (s.ownScale) hand->setLocalScale(s.scale);
    guideClone = hand;
    return true;
}

// Written whenever the hand shows, so a language chosen meanwhile (its dialog
// hides the hand) is the one it speaks.
void Guide::showTip() {
    const Step* s = step(curIndex);
    Node* tip = guideClone ? guideClone->find("tip") : nullptr;
    if (!s || !tip) return;
    if (auto* rect = tip->getComponent<engine::RectTransform>()) rect->setAnchoredPosition(s->tipPosition);
    Node* line = tip->find("Text");
    auto* label = line ? line->getComponent<engine::Text>() : nullptr;
    if (const GameDataMgr* data = GameDataMgr::getInst(); label && data) label->setText(data->getLanguageTxt(s->tipText));
}

void Guide::update() { catchUp(); }

void Guide::catchUp() {
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    // The hand went with what it pointed at: its placer may put it back.
    if (isGuide && !guideClone) isGuide = false;
    const int proven = provenTutorialStep(*game);
    if (game->guideIndex >= proven) return;
    engine::Log::info("guide: step " + std::to_string(proven) + " was done without its hand; the tutorial moves on");
    if (isGuide && curIndex <= proven) clear();
    game->setGuideIndex(proven);
    // Its unlock would have started the tutorial's event.
    if (proven == kEventStep) engine::Seam<EventScreenSeam>::get().startEventTime(kTutorialEventWait);
}

void Guide::removeGuide() {
    isGuide = false;
    if (!guideClone) return;
    if (GameMgr* game = GameMgr::getInst()) game->setGuideIndex(curIndex);
    guideClone->destroy();
    guideClone = nullptr;
}

void Guide::clear() {
    isGuide = false;
    if (guideClone) guideClone->destroy();
    guideClone = nullptr;
}

void Guide::showHide(bool show) {
    if (!guideClone) return;
    guideClone->setActive(show);
    if (!show) return;
    showTip();
    if (auto* control = guideClone->getComponent<ControlAnimation>()) control->play(aniName);
}

#include "screens/Guide.h"

#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "screens/ControlAnimation.h"
#include "screens/GameUIMgr.h"

using engine::Node;
using engine::Vec3;

namespace {

// Steps 1, 2 and 4 hang under a line (world units); 3 and 5 under the screen
// UI (canvas units, hence their own scale). Each fingertip sits on its control:
// 1 on line 1's first belt, 2 on the belt-speed buy button of its panel, 3 on
// the top bar's level-up button, 4 on line 2's unlock button, 5 on the event
// button.
const Guide::Step kSteps[] = {
    {false, {-0.9f, -0.1f, 0}, false, {}, "point"},
    {false, {0.42f, -1.2f, 0}, false, {}, "point_1"},
    {true, {400, -275, 0}, true, {150, 150, 1}, "point_1"},
    {false, {-1.3f, -0.68f, 0}, false, {}, "point_1"},
    {true, {40, -32, 0}, true, {120, 120, 1}, "point_1"},
};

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
    if (auto* control = guideClone->getComponent<ControlAnimation>()) control->play(aniName);
}

/*
 * Binds a widget to one boost record and runs that record down. init draws the record and starts a
 * routine that takes one second off its time per tick and redraws. At 0 the widget hands itself to
 * its owner, which ends the effect, drops the record and destroys the node. An ads record stops
 * the routine at once and keeps a fixed face.
 */
#include "boosts/BuffItem.h"

#include <cstdio>

#include "boosts/EventUI.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/EventBuffInfo.h"

namespace {
constexpr const char* kCountDown = "countDown";

template <class T>
T* childOf(const engine::Node& root, const char* name) {
    engine::Node* n = root.find(name);
    return n ? n->getComponent<T>() : nullptr;
}
} // namespace

std::string BuffItem::iconPath(int type) {
    switch (static_cast<gameEventType>(type)) {
    case gameEventType::virusAccelerate: return "Icon/bouns_01";
    case gameEventType::productivityAccelerate: return "Icon/bouns_02";
    case gameEventType::mysteriousGift: return "Icon/bouns_03";
    case gameEventType::superAccelerate: return "Icon/bouns_04";
    case gameEventType::mysteriousStatue: return "Icon/bouns_05";
    case gameEventType::ads: return "Icon/pic00";
    default: return "Icon/emoji";
    }
}

std::string BuffItem::timeText(int times) {
    // 125 seconds gives "02:05" and 6000 gives "100:00", since the format pads to two digits but
    // does not cut.
    const int minutes = times / 60, seconds = times % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void BuffItem::awake() { lookUp(); }

void BuffItem::lookUp() {
    // Both awake and init come here, so the look-up works in either order and the label is reset
    // to "00:00" only once.
    if (lookedUp_) return;
    lookedUp_ = true;
    timeTxt = childOf<engine::Text>(node(), "timeTxt");
    bar = childOf<engine::Image>(node(), "bar");
    icon = childOf<engine::Image>(node(), "timeIcon");
    if (timeTxt) timeTxt->setText("00:00");
}

bool BuffItem::isStanding() const { return info && info->type == gameEventType::ads; }

void BuffItem::init(EventBuffInfo* record) {
    lookUp();
    info = record;
    if (!info) return;
    // Finds the shared owner of the raw pointer, so info stays valid after the game's list lets go
    // of the record.
    if (const GameMgr* game = GameMgr::getInst(); game && game->buffLst)
        for (const auto& held : *game->buffLst)
            if (held.get() == record) record_ = held;
    totalTime = info->totalTime;
    if (icon) icon->setSprite(engine::Runtime::get().resources().sprite(iconPath(static_cast<int>(info->type))));
    showFill();
    updateTime();
    startRoutine(kCountDown, countDown());
    // Comes after startRoutine because updateUI stops that very routine for the standing boost.
    if (isStanding()) updateUI();
}

void BuffItem::showFill() {
    // 30 seconds left of 120 fills a quarter; a total of 0 shows an empty bar instead of dividing
    // by zero.
    if (bar && info) bar->setFillAmount(totalTime > 0 ? static_cast<float>(info->times) / static_cast<float>(totalTime) : 0);
}

void BuffItem::updateTime() {
    if (!info) return;
    h = info->times / 60;
    s = info->times % 60;
    timeStr = timeText(info->times);
    if (timeTxt) timeTxt->setText(timeStr);
}

void BuffItem::updateUI() {
    if (!info) return;
    totalTime = info->totalTime;
    if (!isStanding()) return;
    // The standing boost does not run down while the game is played.
    stopRoutine(kCountDown);
    if (bar) bar->setFillAmount(1);
    if (timeTxt) timeTxt->setText(kFixedLabelText);
}

void BuffItem::removeEvent() {
    if (owner) owner->removeBuffItem(this);
}

engine::Routine BuffItem::countDown() {
    for (;;) {
        co_await engine::waitSeconds(1.0);
        // The owner clears info on removal, which ends the countdown here.
        if (!info) co_return;
        info->times -= 1;
        updateTime();
        showFill();
        if (info->times <= 0) {
            // This destroys the widget's own node, so the routine returns without touching a
            // member again.
            removeEvent();
            co_return;
        }
    }
}

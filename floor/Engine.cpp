/*
 * Runs one production line from its saved record: levels become working values, those values go to
 * the belts and the material machine, and sold items become gold and flying labels. init binds the
 * record and, for an unlocked line, names its items and calls runStart, which also runs again
 * after the node is enabled. Event scales are kept beside the derived values, so a level upgrade
 * during an event updates the stored value while the event's rate stays in force. Items and labels
 * are pooled, items by the floor and labels by the line itself.
 */
#include "floor/Engine.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"
#include "floor/BeltEngine.h"
#include "floor/BeltScroll.h"
#include "floor/EngineUI.h"
#include "floor/FlyGold.h"
#include "floor/MaterialMachine.h"
#include "floor/Mechanism.h"
#include "save/EngineInfo.h"

namespace {
constexpr int kBoosterCeiling = 614; // items per minute no booster goes past
}

// A locked line still gets its panel and machine animation, but no item names, pool templates or
// running belts. The check on ani keeps a repeated call from creating a second animation.
void Engine::init(int lineId, int lineOpenLv) {
    openLv = lineOpenLv;
    id = lineId;
    GameMgr* gm = GameMgr::getInst();
    info = gm ? gm->getEngineInfo(id) : nullptr;
    if (EngineUI* panel = this->panel()) panel->initUI(info, openLv, this);
    if (info && info->isUnlocked()) {
        itemInName = "emoji" + std::to_string(id) + "_1";
        itemOutName = "emoji" + std::to_string(id) + "_2";
        gm->setMaxUnlockEngineID(info->id);
        if (BeltScroll* floor = BeltScroll::getInst()) {
            floor->createPoolTemplate(itemInName, id, false);
            floor->createPoolTemplate(itemOutName, id, true);
        }
        runStart();
    }
    if (!ani) createMakeAni();
}

void Engine::onEnable() {
    // Showing a line again restarts its belts, items and panel refresh, once
    // the whole line is active again (children are enabled after their parent).
    restartPending_ = info != nullptr;
}

void Engine::update() {
    if (!restartPending_) return;
    restartPending_ = false;
    runStart();
}

// Does nothing on an inactive line; onEnable then asks for the restart. Clearing the flag first
// keeps the next update from repeating a direct call. The values are derived before the scales are
// applied, because both scale setters fall back to speed and productivity when no event runs.
void Engine::runStart() {
    restartPending_ = false;
    if (!node().activeInHierarchy()) return;
    if (beltIn) beltIn->play();
    if (beltOut) beltOut->play();
    updateMechanism(BeltUpType::earn);
    updateMechanism(BeltUpType::beltSpeed);
    updateMechanism(BeltUpType::productivity);
    setSpeedScale(speedScale, false);
    setProductivityScale(productivityScale);
    // Stopping the old routine first leaves one refresh loop however often the line restarts.
    stopRoutine("panelRefresh");
    startRoutine("panelRefresh", panelRefresh());
}

engine::Routine Engine::panelRefresh() {
    for (;;) {
        updateUI();
        // The random pause spreads the panel refreshes of different lines over different frames.
        co_await engine::waitSeconds(engine::Runtime::get().random().range(0.15f, 0.3f));
    }
}

EngineUI* Engine::panel() const { return engineUI ? engineUI->getComponent<EngineUI>() : nullptr; }

bool Engine::isUnlock() const { return info && info->isUnlocked(); }

int Engine::getTotalItemNum() const {
    return static_cast<int>((beltIn ? beltIn->itemMachines.size() : 0) + (beltOut ? beltOut->itemMachines.size() : 0));
}

bool Engine::firstBeltStands() const { return id == 1 && info && info->beltLv == 1; }

// The limit itself still passes: with maxNumItem at 22, a line holding 22 items may make one more
// and is refused at 23. A standing first belt takes a single item, since nothing would carry it
// away from the next.
bool Engine::canCreateItem() const {
    if (!isUnlock() || getTotalItemNum() > maxNumItem) return false;
    return !(firstBeltStands() && beltIn && !beltIn->itemMachines.empty());
}

// Recomputes one value from its level in the record. A scale of 0 means no event, and only then
// does the new rate or velocity go straight to the belts.
void Engine::updateMechanism(BeltUpType type) {
    if (!info) return;
    switch (type) {
    case BeltUpType::earn:
        sellPrice = GameMgr::getSellPrice(id, info->earnLv);
        break;
    case BeltUpType::productivity:
        productivity = GameMgr::getProductivity(info->productivityLv);
        if (productivityScale == 0 && beltIn) beltIn->updateMaterialSpeed(productivity);
        break;
    case BeltUpType::beltSpeed:
        speed = GameMgr::getBeltSpeed(info->beltLv);
        if (speedScale == 0) {
            if (beltIn) beltIn->updateVelocity(firstBeltStands() ? 0 : speed);
            if (beltOut) beltOut->updateVelocity(speed);
        }
        if (beltIn) {
            beltIn->updateOffset();
            beltIn->setOriVelocity(speed);
        }
        break;
    }
}

void Engine::updateUI() {
    if (EngineUI* panel = this->panel()) panel->updateUI();
}

// Above 1 the scale is the belt speed itself, not a factor: 3 gives velocity -3, as belts run
// towards negative x. Anything else restores the level's speed, or 0 for a standing first belt.
// Without twoBelt the second belt keeps its velocity, though its state changes too.
void Engine::setSpeedScale(float scale, bool twoBelt) {
    speedScale = scale;
    if (!beltIn || !beltOut) return;
    if (scale > 1) {
        beltIn->updateVelocity(-scale);
        if (twoBelt) beltOut->updateVelocity(-scale);
        beltIn->setOriVelocity(-scale);
        beltIn->changeState(1);
        beltOut->changeState(1);
        return;
    }
    const float normal = firstBeltStands() ? 0 : speed;
    beltIn->updateVelocity(normal);
    beltIn->setOriVelocity(normal);
    if (twoBelt) beltOut->updateVelocity(speed);
    beltIn->changeState(0);
    beltOut->changeState(0);
}

void Engine::setMaterialRate(int perMinute, int animationIndex) {
    if (!beltIn) return;
    beltIn->updateMaterialSpeed(perMinute);
    if (beltIn->materialMachine) beltIn->materialMachine->setAnimationIndex(animationIndex);
}

// Above 1 the scale is the rate in items per minute, replacing the level's productivity rather
// than multiplying it.
void Engine::setProductivityScale(float scale) {
    productivityScale = scale;
    if (scale > 1) setMaterialRate(static_cast<int>(scale), 1);
    else setMaterialRate(productivity, 0);
}

// Multiplies the event rate if one runs, else the level's productivity: 40 with scale 2 gives 80,
// while an event rate of 400 gives 800, cut to 614. The result is not stored, so the next
// setProductivityScale replaces it.
void Engine::SetProductivityScaleByBooster(float scale) {
    const bool event = productivityScale > 1;
    const float base = event ? productivityScale : static_cast<float>(productivity);
    setMaterialRate(static_cast<int>(std::min(base * scale, static_cast<float>(kBoosterCeiling))), event ? 1 : 0);
}

// Percentages are multiplied in before dividing by 100, so integer division loses less. With price
// 10, scale 6, sale multiplier 2, a reset factor of 1, no total resets and booster 150, the value
// is 120 * 150 / 100 = 180. A booster under 100 counts as 100.
BigInteger Engine::saleValue(int scale) const {
    const GameMgr* gm = GameMgr::getInst();
    if (!info || !gm) return 0;
    BigInteger g = sellPrice * BigInteger(scale) * BigInteger(sellScale);
    g = g * BigInteger(GameMgr::resetSaleFactor(info->resetCount));
    const int total = gm->totalResetCount;
    if (total > 0) g = g * BigInteger(GameMgr::resetProfitPercent(total)) / BigInteger(100);
    return g * BigInteger(std::max(boosterMulti, 100)) / BigInteger(100);
}

int Engine::itemsPerMinute() const {
    const MaterialMachine* machine = beltIn ? beltIn->materialMachine : nullptr;
    return machine ? machine->createCountMinute : productivity;
}

void Engine::sellItem(int scale) {
    GameMgr* gm = GameMgr::getInst();
    if (!info || !gm) return;
    if (boosterMulti < 100) boosterMulti = 100;
    const BigInteger g = saleValue(scale);
    sellgold = g;
    gm->addGold(g, true);
    countSale();
    flyLabel(gm->getUnitOnePointString(g), scale * sellScale > 1 ? 1 : 0);
}

// The first sale ends isLoading for this line, and the floor is told just that once.
void Engine::countSale() {
    ++sellCount;
    if (sellCount == 1)
        if (BeltScroll* floor = BeltScroll::getInst()) floor->hideByLoaded(this);
}

// Shows a label and counts a sale without adding gold, unlike sellItem.
void Engine::createFlyGold(const std::string& priceStr) {
    countSale();
    flyLabel(priceStr, 0);
}

void Engine::flyLabel(const std::string& text, int colorType) {
    FlyGold* label = getPoolFlyGold();
    if (!label) return;
    // The label returns to the pool when its flight ends; the callback holds plain pointers, so
    // line and label must last until then.
    label->fly(text, [this, label] { addPoolFlyGold(label); }, 0, colorType);
}

// Reuses the label returned longest ago and creates one only when none is free, so the pool grows
// to the most labels in flight at once.
FlyGold* Engine::getPoolFlyGold() {
    if (poolFlyGold.empty()) {
        BeltScroll* floor = BeltScroll::getInst();
        if (!floor || !engineUI) return nullptr;
        engine::Node* n = engine::Runtime::get().resources().instantiate(floor->flyGoldTr, engineUI, false);
        return n ? n->getComponent<FlyGold>() : nullptr;
    }
    FlyGold* label = poolFlyGold.front();
    poolFlyGold.erase(poolFlyGold.begin());
    return label;
}

void Engine::addPoolFlyGold(FlyGold* label) {
    // A free label is parked far outside the view instead of being disabled.
    label->node().setPosition({10000, 0, 0});
    poolFlyGold.push_back(label);
}

void Engine::createMakeAni() {
    // Four animations repeat over the lines: ids 1 to 4 use 1 to 4, and id 5 uses 1 again.
    const int n = (id - 1) % 4 + 1;
    aniName = "makeMachine_" + std::to_string(n);
    if (!beltIn) return;
    engine::Node* made = engine::Runtime::get().resources().instantiate("Prefabs/Animation/" + aniName, &beltIn->node());
    ani = made ? made->getComponent<engine::Animator>() : nullptr;
}

void Engine::playMakeAni() {
    if (ani && !ani->currentStateName().empty()) ani->play(ani->currentStateName());
}

// Passes null through, so callers can hand over a failed pool lookup directly. Rotation is reset
// because a reused item may have tipped over on its last ride.
Mechanism* Engine::placeItem(Mechanism* item, engine::Vec2 pos, BeltEngine& belt) {
    if (!item) return nullptr;
    item->node().setPosition({pos.x, pos.y, 0});
    item->node().setLocalRotation(0);
    item->setEngine(this);
    belt.addItemMechanism(item);
    return item;
}

Mechanism* Engine::createInItemToBeltIn(engine::Vec2 pos) {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor || !beltIn) return nullptr;
    return placeItem(floor->getPoolMechanism(itemInName, &node()), pos, *beltIn);
}

Mechanism* Engine::createOutItemToBeltIn(engine::Vec2 pos) {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor || !beltIn) return nullptr;
    return placeItem(floor->getPoolMechanism(itemOutName, &node()), pos, *beltIn);
}

Mechanism* Engine::createOutItemToBeltOut(engine::Vec2 pos) {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor || !beltOut) return nullptr;
    return placeItem(floor->getPoolMechanism(itemOutName, &node()), pos, *beltOut);
}

Mechanism* Engine::createSpecialItemBeltIn(engine::Vec2 pos) {
    BeltScroll* floor = BeltScroll::getInst();
    engine::Node* special = floor && beltIn ? floor->getSpecialItem() : nullptr;
    if (!special) return nullptr;
    // Moves the item under this line unless its parent already bears the line's node name.
    if (!special->parent() || special->parent()->name() != node().name()) special->setParent(&node(), true);
    return placeItem(special->getComponent<Mechanism>(), pos, *beltIn);
}

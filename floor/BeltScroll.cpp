/*
 * Builds one line per belt id from the level table, stacks the lines upward, and shows or hides
 * them by camera height while hidden ones earn gold by calculation. start() fills allEngines, on
 * which the other methods rely. checkInCameraView, loadNext and hideByLoaded share curLoadingCount
 * and loadFinish to ration how many off-screen lines load at once. setProductivityScale,
 * setSpeedScale and setSellPriceScale remember their factors so that unlockEngine can give them to
 * a line opened later. Belt items are recycled by name through getPoolMechanism and
 * addPoolMechanism.
 */
#include "floor/BeltScroll.h"

#include <cmath>

#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/time/Random.h"
#include "floor/BeltEngine.h"
#include "floor/BeltItemBase.h"
#include "floor/BeltItemGift.h"
#include "floor/Engine.h"
#include "floor/EventScreenSeam.h"
#include "floor/FloorLayers.h"
#include "floor/GuideSeam.h"
#include "floor/ScreenManagerSeam.h"
#include "floor/ScrollMove.h"
#include "platform/PlatformHelper.h"
#include "save/EngineInfo.h"
#include "uikit/screen/DeviceUtil.h"

namespace {
// Bounds how far from the visible range loadNext looks in each direction.
constexpr int kPreloadSearchSteps = 42;
} // namespace

using engine::Seam;

void BeltScroll::awake() { inst = this; }

void BeltScroll::onDestroy() {
    // An object that is no longer the registered instance must not clear the pointer to its
    // successor.
    if (inst.get() == this) inst = nullptr;
}

float BeltScroll::lineY(const Engine& line) { return line.node().position().y; }
bool BeltScroll::shown(const Engine& line) { return line.node().activeSelf(); }

void BeltScroll::start() {
    GameMgr* gm = GameMgr::getInst();
    if (!gm) {
        engine::Log::error("BeltScroll: no game state; the floor stays empty");
        return;
    }
    FloorLayers::apply();
    using CommonWorkFlow::DeviceUtil;
    const auto& o = engine::Runtime::get().options();
    screenScale = DeviceUtil::getInst() ? DeviceUtil::getInst()->getScreenScale()
                                        : DeviceUtil::getScreenScale(o.screenWidth, o.screenHeight);
    // Enlarging is kept for pads; other screens are held at 1, while factors below 1 apply
    // everywhere.
    if (screenScale > 1 && DeviceUtil::screenType() != CommonWorkFlow::ScreenType::Screen_Pad) screenScale = 1;
    flyGoldTr = "Prefabs/UI/flyGold";
    for (int k = 1; k <= 5; ++k) createPoolTemplate("buff" + std::to_string(k));
    createPoolTemplate("buff_gift");
    dragMinY = startY;

    // Several rows may name the same belt; the first one builds the line and sets its opening
    // level, and ids below 1 build nothing.
    for (const LevelInfo& row : gm->levelData().allData)
        if (row.unlockBeltID >= 1 && !allEngines.contains(row.unlockBeltID)) buildLine(row.unlockBeltID, row.level);

    // Both ends of the visible range start at the highest unlocked line, so preloading spreads out
    // from there until the camera check moves them.
    cameraViewMaxEngineID = cameraViewMinEngineID = gm->maxUnlockEngineID;
    updateShadowPos();
    engineCount = static_cast<int>(allEngines.size());
    // Scaling comes after the lines are placed, because it stretches the spacing buildLine set in
    // unscaled units. The drag limits below are multiplied by the same factor to match.
    node().setLocalScale({screenScale, screenScale, 1});
    // buildLine has added one gapH per line, so ten lines leave the upper limit eight gaps above
    // its initial value, before lift and scale.
    dragMaxY = (dragMaxY - 2 * gapH + viewLift) * screenScale;
    dragMinY = std::max(dragMinY, 0.0f) + viewLift * screenScale;

    scrollMove = getComponent<ScrollMove>();
    const int n = gm->getCanUnlockEngineNum();
    // The opening view follows progress: with fewer than four lines available it rests at the
    // lower limit, with four it starts at 1.5 scaled gaps and with ten at 7.5.
    const float firstY = n < 4 ? dragMinY : (static_cast<float>(n) - 2.5f) * gapH * screenScale;
    if (scrollMove) scrollMove->init(dragMinY, dragMaxY, firstY);
    else checkInCameraView(firstY);
    startRoutine("hideEngineEarnGold", hideEngineEarnGold());
}

void BeltScroll::buildLine(int id, int level) {
    engine::Node* n = engine::Runtime::get().resources().instantiate(engineTr, &node());
    Engine* line = n ? n->getComponent<Engine>() : nullptr;
    if (!line) {
        engine::Log::error("BeltScroll: line template '" + engineTr + "' has no Engine");
        return;
    }
    // Distinct names let an event item tell which line it currently belongs to.
    n->setName("engine" + std::to_string(id));
    n->setPosition({n->position().x, startY + static_cast<float>(id - 1) * gapH, 0});
    dragMaxY += gapH;
    line->init(id, level);
    GameMgr* gm = GameMgr::getInst();
    if (gm->guideIndex <= 0 && id == 1) Seam<GuideSeam>::get().createGuide(1, n);
    // A line still loading after init takes one of the slots that loadNext counts.
    if (line->isLoading()) ++curLoadingCount;
    allEngines[id] = line;
}

void BeltScroll::unlockEngine(int id, int lv) {
    Engine* line = GetEngine(id);
    if (!line) return;
    // Lines open from the bottom up: without an unlocked line directly below, the call does
    // nothing.
    if (id > 1) {
        Engine* below = GetEngine(id - 1);
        if (!below || !below->isUnlock()) return;
    }
    line->init(id, lv);
    if (line->isUnlock()) {
        Seam<ScreenManagerSeam>::get().createNewBeltEffect(id);
        // Factors set earlier reached only the lines unlocked at that time, so the new one catches
        // up here. A factor of 1 or less is not passed on.
        if (productivityScale > 1) line->setProductivityScale(productivityScale);
        if (speedScale > 1) line->setSpeedScale(speedScale, true);
        if (sellScale > 1) line->setSellScale(static_cast<float>(sellScale));
        // A line offered while this one was still locked showed only its level; offer it now.
        GameMgr* gm = GameMgr::getInst();
        Engine* above = GetEngine(id + 1);
        if (above && gm && gm->getEngineInfo(id + 1) && !above->isUnlock()) above->init(id + 1, above->openLv);
        if (gm) gm->checkNextEngineCanUnlock(id);
    }
    updateShadowPos();
}

void BeltScroll::updateEngine(int id) {
    if (Engine* line = GetEngine(id)) line->updateUI();
}

void BeltScroll::updateEngine(int id, BeltUpType type) {
    if (Engine* line = GetEngine(id)) {
        line->updateUI();
        line->updateMechanism(type);
    }
}

Engine* BeltScroll::GetEngine(int id) const {
    auto it = allEngines.find(id);
    return it == allEngines.end() ? nullptr : it->second;
}

void BeltScroll::updateShadowPos() {
    GameMgr* gm = GameMgr::getInst();
    if (!shadowTr || !gm) return;
    const engine::Vec3 at = shadowTr->localPosition();
    // With five unlocked lines the shadow sits four gaps above startShadowY.
    shadowTr->setLocalPosition({at.x, startShadowY + gapH * static_cast<float>(gm->getUnlockEngineNum() - 1), at.z});
}

engine::Node* BeltScroll::getSpecialItem() {
    auto& pools = engine::Runtime::get().pools();
    // A waiting event goes before the gift roll and is cleared once its item is requested, so it
    // is handed out a single time. A null result means that no special item is due.
    if (curWaitEventType != gameEventType::none) {
        const gameEventType type = curWaitEventType;
        engine::Node* item = pools.spawn(beltPoolName("buff" + std::to_string(static_cast<int>(type))));
        if (auto* base = item ? item->getComponent<BeltItemBase>() : nullptr) base->eventType = type;
        curWaitEventType = gameEventType::none;
        return item;
    }
    if (havaGiffBuff && engine::Runtime::get().random().rangeInt(0, 100) < 50)
        return pools.spawn(beltPoolName("buff_gift"));
    return nullptr;
}

void BeltScroll::touchAccelerate(float deltaX, engine::Vec2 touchPos) {
    if (deltaX > 0) {
        // The first positive delta picks the touched line, and later ones keep it until release
        // even if the finger drifts to another. A line at y = 4 accepts touches between 2.5 and 5;
        // a touch that matches no unlocked line is ignored.
        if (!accelerating) {
            touchPosY = touchPos.y;
            for (auto& [id, line] : allEngines) {
                const float y = lineY(*line);
                if (line->isUnlock() && y - 1.5f < touchPosY && touchPosY < y + 1.0f) {
                    curAccelerEngine = line;
                    break;
                }
            }
            if (!curAccelerEngine) return;
            accelerating = true;
            GameMgr* gm = GameMgr::getInst();
            GuideSeam& guide = Seam<GuideSeam>::get();
            if (guide.isGuiding() && gm && gm->guideIndex <= 0 && curAccelerEngine->id == 1) {
                if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("Guide_Drag");
                guide.removeGuide();
            }
        }
        allAccelerate = true;
        const float touchedY = lineY(*curAccelerEngine);
        // One swipe speeds up every unlocked line that is shown, not just the touched one.
        for (auto& [id, line] : allEngines) {
            if (!line->isUnlock() || !shown(*line)) continue;
            line->beltIn->accelerateSpeed(true, deltaX);
            engine::Node* effect = touchEffectDir[id].get();
            if (!effect) {
                effect = engine::Runtime::get().resources().instantiate(touchEffectTr, &node());
                touchEffectDir[id] = effect;
            }
            // The effect repeats the finger's offset from the touched line: a touch at 4.3 on a
            // line at 4 puts the effect of a line at 7 at 7.3.
            if (effect) effect->setPosition({touchPos.x - 0.3f, touchPos.y - touchedY + lineY(*line), 0});
        }
        return;
    }
    // A delta of 0 or less ends the swipe. It is passed on unchanged because accelerateSpeed
    // treats exactly -1 as a request for one extra item.
    if (allAccelerate) {
        allAccelerate = false;
        for (auto& [id, line] : allEngines)
            if (line->isUnlock() && shown(*line)) line->beltIn->accelerateSpeed(false, deltaX);
    } else if (curAccelerEngine) {
        curAccelerEngine->beltIn->accelerateSpeed(false, deltaX);
    }
    curAccelerEngine = nullptr;
    accelerating = false;
    for (auto& [id, effect] : touchEffectDir)
        if (effect) effect->destroy();
    // Emptying the map makes the next swipe create new effects instead of finding destroyed ones.
    touchEffectDir.clear();
}

void BeltScroll::forUnlocked(int id, void (*apply)(Engine&, float, bool), float scale, bool flag) {
    // Id 0 stands for all unlocked lines. The callback is a plain function pointer, so its lambdas
    // cannot capture, and the values travel as arguments.
    if (id == 0) {
        for (auto& [lineId, line] : allEngines)
            if (line->isUnlock()) apply(*line, scale, flag);
    } else if (Engine* line = GetEngine(id); line && line->isUnlock()) {
        apply(*line, scale, flag);
    }
}

void BeltScroll::setProductivityScale(float scale, int id) {
    productivityScale = scale;
    forUnlocked(id, [](Engine& e, float s, bool) { e.setProductivityScale(s); }, scale, false);
}

void BeltScroll::SetProductivityScaleByBooster(float scale, int id) {
    // The booster factor is not remembered, so a line unlocked later does not inherit it, and id 0
    // does not reach all lines here.
    if (Engine* line = GetEngine(id); line && line->isUnlock()) line->SetProductivityScaleByBooster(scale);
}

void BeltScroll::setSpeedScale(float scale, int id, bool twoBelt) {
    speedScale = scale;
    forUnlocked(id, [](Engine& e, float s, bool two) { e.setSpeedScale(s, two); }, scale, twoBelt);
}

void BeltScroll::setSellPriceScale(float scale, int id, bool) {
    // Single precision on purpose: x3 then x(1/3) must come back where it started.
    const float product = static_cast<float>(sellScale) * scale;
    // The factor is cut to a whole number and never drops below 1: 3 times 1.5 becomes 4, and 1
    // times 0.5 stays 1.
    sellScale = static_cast<int>(product);
    if (sellScale <= 1) sellScale = 1;
    forUnlocked(id, [](Engine& e, float s, bool) { e.setSellScale(s); }, static_cast<float>(sellScale), false);
}

void BeltScroll::createPoolTemplate(const std::string& name) {
    auto& pools = engine::Runtime::get().pools();
    const std::string poolName = beltPoolName(name);
    if (pools.hasPool(poolName)) return;
    const std::string path = "Prefabs/emoji/" + name;
    // The factory outlives this call, so it holds its own copies of the path and name.
    pools.createPool(poolName, [path, name](engine::Node* parent) {
        engine::Node* n = engine::Runtime::get().resources().instantiate(path, parent);
        if (n) n->setName(name);
        return n;
    });
}

void BeltScroll::createPoolTemplate(const std::string& name, int id, bool outItem) {
    if (beltMechanismDic.contains(name)) return;
    // Lines above 40 reuse the items of line 28 under their own names.
    const std::string path = id <= 40 ? "Prefabs/emoji/" + name
                             : outItem ? "Prefabs/emoji/emoji28_2"
                                       : "Prefabs/emoji/emoji28_1";
    beltMechanismDic[name] = path;
    // Creates the empty list by which getPoolMechanism tells a registered name from an unknown
    // one.
    poolMechanisms[name];
}

Mechanism* BeltScroll::getPoolMechanism(const std::string& name, engine::Node* parent) {
    auto list = poolMechanisms.find(name);
    if (list == poolMechanisms.end()) {
        engine::Log::error("BeltScroll: no item template named '" + name + "'");
        return nullptr;
    }
    tmpLst = &list->second;
    // The item parked longest is reused first. It comes back still at its parking place and
    // ignores `parent`, so the caller has to position and start it.
    if (!tmpLst->empty()) {
        Mechanism* item = tmpLst->front();
        tmpLst->erase(tmpLst->begin());
        return item;
    }
    engine::Node* n = engine::Runtime::get().resources().instantiate(beltMechanismDic[name], parent);
    Mechanism* item = n ? n->getComponent<Mechanism>() : nullptr;
    if (!item) return nullptr;
    n->setName(name);
    // The running number is unique per created item and later selects its parking row.
    item->curCout = ++tototalMechanicsCount;
    return item;
}

void BeltScroll::addPoolMechanism(const std::string& name, Mechanism* item) {
    poolMechanisms[name].push_back(item);
    // Item number 3 parks at y = 300, and being parked again returns it to the same row.
    item->pause();
    // Far outside every view, one row apart, so parked items never touch.
    item->node().setPosition({10000, static_cast<float>(item->curCout) * 100, 0});
}

void BeltScroll::updateAllEngineSellPrice() {
    for (auto& [id, line] : allEngines)
        if (line->isUnlock()) line->updateMechanism(BeltUpType::earn);
}

void BeltScroll::checkInCameraView(float cameraY) {
    GameMgr* gm = GameMgr::getInst();
    const int top = gm ? gm->maxUnlockEngineID : 0;
    for (auto& [id, line] : allEngines) {
        // The highest unlocked line is left out, so this pass never hides it.
        if (id == top) continue;
        const float y = lineY(*line);
        if (inCameraView(y, cameraY)) {
            if (!shown(*line)) {
                // Lines coming into view take a loading slot even when the limit is reached; only
                // preloading waits for a free one.
                if (line->isLoading()) ++curLoadingCount;
                line->node().setActive(true);
            }
            // Only lines more than two gaps from the camera move the ends of the range from which
            // loadNext searches.
            if (y > cameraY + 2 * gapH) cameraViewMaxEngineID = id;
            else if (y < cameraY - 2 * gapH) cameraViewMinEngineID = id;
        } else if (shown(*line)) {
            if (loadFinish) {
                // Once preloading has finished, a line is hidden as soon as it leaves the view.
                // Before that it stays active within the wider loading range, and hiding it while
                // it is still loading frees its slot for another.
                line->node().setActive(false);
            } else if (!inLoadingView(y, cameraY)) {
                line->node().setActive(false);
                if (line->isLoading()) {
                    --curLoadingCount;
                    loadNext();
                }
            }
        }
    }
}

void BeltScroll::loadNext() {
    if (curLoadingCount >= maxLoadingCount) return;
    GameMgr* gm = GameMgr::getInst();
    const int top = gm ? gm->maxUnlockEngineID : 0;
    bool upOpen = true, downOpen = true;
    auto open = [&](int id) {
        Engine* line = GetEngine(id);
        // The search ends below the highest unlocked line, which the visibility code handles
        // separately.
        return line && id < top ? line : nullptr;
    };
    auto tryWarm = [&](Engine* line) {
        if (shown(*line) || !line->isLoading()) return false;
        line->node().setActive(true);
        ++curLoadingCount;
        return true;
    };
    // Looks outward one step at a time, up before down: with a visible range of 5 to 8 it tries 9,
    // 4, 10, 3 and so on. A direction closes at the first id that is missing or too high, and each
    // call wakes at most one line.
    for (int s = 0; s < kPreloadSearchSteps && (upOpen || downOpen); ++s) {
        if (upOpen) {
            if (Engine* up = open(cameraViewMaxEngineID + 1 + s)) {
                if (tryWarm(up)) return;
            } else {
                upOpen = false;
            }
        }
        if (downOpen) {
            if (Engine* down = open(cameraViewMinEngineID - 1 - s)) {
                if (tryWarm(down)) return;
            } else {
                downOpen = false;
            }
        }
    }
    // Reached only when a slot was free and the search found no hidden line left to load.
    loadFinish = true;
}

void BeltScroll::hideByLoaded(Engine* line) {
    GameMgr* gm = GameMgr::getInst();
    if (!line || (gm && line->id == gm->maxUnlockEngineID)) return;
    // The slot has to be released before loadNext runs, which returns at once while the count is
    // at its limit.
    --curLoadingCount;
    engine::Camera* camera = engine::Camera::main();
    const float cameraY = camera ? camera->node().position().y : 0;
    // A line woken only to load is put back to sleep unless the camera has reached it meanwhile.
    if (!inCameraView(lineY(*line), cameraY)) line->node().setActive(false);
    loadNext();
}

// A hidden line is paid for the items it would have made since the last tick
// (its rate times the game time passed, with a random spread); the part of an
// item not yet made carries over, so slow lines and short ticks still pay.
// Hidden lines earn their base price at their base rate; in a statistical run
// shown lines earn as they would sell on screen.
engine::Routine BeltScroll::hideEngineEarnGold() {
    const auto& time = engine::Runtime::get().time();
    double last = time.time();
    for (;;) {
        co_await engine::waitSeconds(engine::Runtime::get().random().range(0.1f, 0.4f));
        // Pay follows the game time that really passed, not the wait requested, so a late wake-up
        // loses nothing.
        const float passed = static_cast<float>(time.time() - last);
        last = time.time();
        GameMgr* gm = GameMgr::getInst();
        if (!gm) continue;
        hideEarnGold = 0;
        // Remainders are copied only for lines paid in this tick; those skipped below lose theirs
        // when the maps are swapped.
        std::map<int, float> carried;
        for (auto& [id, line] : allEngines) {
            if (!line->isUnlock()) continue;
            // The highest unlocked line counts as on screen even when its node is inactive.
            const bool onScreen = id == gm->maxUnlockEngineID || shown(*line);
            if (onScreen && !statisticalOnly) continue;
            // A hidden line earns nothing while its production level is more than kMostHiddenLead
            // above its belt level.
            if (!onScreen && line->info->productivityLv - line->info->beltLv > kMostHiddenLead) continue;
            hideEarnGold = hideEarnGold + statisticalEarnings(*line, onScreen, passed);
            carried[id] = hiddenItemsMade_[id];
        }
        hiddenItemsMade_ = std::move(carried); // a line shown again starts afresh when it hides
        gm->addGold(hideEarnGold, true);
    }
}

// The whole items a line made in `passed` seconds, sold; the part begun stays in hiddenItemsMade_.
// On screen, a waiting event rides on the first item, and while the gift
// buff lasts half the items are gifts.
BigInteger BeltScroll::statisticalEarnings(Engine& line, bool onScreen, float passed) {
    const float r = engine::Runtime::get().random().range(0.8f, 1.2f);
    const int perMinute = onScreen ? line.itemsPerMinute() : line.productivity;
    float& made = hiddenItemsMade_[line.id];
    // At 30 items a minute, a spread of 1 and 0.3 seconds, a tick adds 0.15. The seventh tick
    // reaches 1.05, which sells one item and keeps 0.05.
    made += r * static_cast<float>(perMinute) / 60.0f * passed;
    const float whole = std::floor(made);
    made -= whole;
    const int items = static_cast<int>(whole);
    if (!onScreen) return line.sellPrice * BigInteger(items);
    // The event waits for a tick that completes an item, since it needs one to ride on.
    if (items > 0 && curWaitEventType != gameEventType::none) {
        Seam<EventScreenSeam>::get().showEventBar(curWaitEventType);
        curWaitEventType = gameEventType::none;
    }
    // Half the items at 1 and half at 6 average 3.5 prices, so four items count as 4 * 7 / 2 = 14
    // sales. Multiplying comes first because 7 / 2 is not whole.
    const BigInteger sold =
        havaGiffBuff ? BigInteger(items) * BigInteger(1 + BeltItemGift::kSaleScale) / BigInteger(2) : BigInteger(items);
    return line.saleValue() * sold;
}

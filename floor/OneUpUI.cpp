/*
 * Keeps one upgrade column in step with its level and the balance, and turns taps into upgrades.
 * initUI() sets the line and axis that every price depends on, so it comes before the other calls.
 * updateUI() stores the price of the next level and updateUpMoreUI() the size and total of the
 * larger offer; the tap handlers spend those stored values without working them out again. A
 * purchase is announced through GameMgr's event, which makes columns of another line or axis hide
 * their offers.
 */
#include "floor/OneUpUI.h"

#include <algorithm>

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "floor/GuideSeam.h"
#include "floor/PanelLook.h"
#include "platform/PlatformHelper.h"
#include "platform/ButtonClick.h"

namespace {
constexpr int kMoreMin = 3;   // fewer levels than this are not worth a second button
constexpr int kMoreMax = 10;
constexpr int kMaxText = 1001;
constexpr int kPerMinuteText = 2006;

std::string tableText(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}
} // namespace

void OneUpUI::initUI(int lineId, int level, BeltUpType axis, EngineUI* parent) {
    GameMgr* gm = GameMgr::getInst();
    // A handle of 0 means not subscribed, so repeated calls add no second handler. The handler
    // captures this, which is why onDestroy() has to remove it.
    if (gm && eventHandle_ == 0)
        eventHandle_ = gm->beltUpBtnEvent.add([this](int otherId, BeltUpType otherType) { receiveEvent(otherId, otherType); });
    parentClass = parent;
    lv = level;
    id = lineId;
    type = axis;
    if (!bound_) {
        bound_ = true;
        if (upBtn) upBtn->onClick.addListener([this] { onUpClick(); });
        if (upBtnMore) upBtnMore->onClick.addListener([this] { onUpMoreClick(); });
    }
    // Hidden before updateUI(), which would otherwise work out the offer again for a button that
    // is about to go.
    showMoreUpBtn(false);
    updateUI(lv, "");
}

void OneUpUI::onDestroy() {
    if (GameMgr* gm = GameMgr::getInst(); gm && eventHandle_ != 0) gm->beltUpBtnEvent.remove(eventHandle_);
    eventHandle_ = 0;
}

bool OneUpUI::isGuideGroup() const { return id == 1 && type == BeltUpType::beltSpeed; }

void OneUpUI::setAffordable(bool affordable) {
    if (upBtn) upBtn->setInteractable(affordable);
    if (priceTxt) priceTxt->setColor(affordable ? PanelLook::kAffordable : PanelLook::kGreyText);
    PanelLook::setGrey(upIconImg, !affordable);
}

void OneUpUI::updateUI(int level, const std::string& otherData) {
    // Stored first, because isMaxLv() and the offer both read lv.
    lv = level;
    if (outTxt) outTxt->setText(type == BeltUpType::productivity ? otherData + tableText(kPerMinuteText) : std::to_string(lv));
    if (isMaxLv()) {
        showMoreUpBtn(false);
        setAffordable(false);
        if (priceTxt) priceTxt->setText(tableText(kMaxText));
        return;
    }
    GameMgr* gm = GameMgr::getInst();
    if (!gm) return;
    oneUpGold = GameMgr::getBeltUpNeedGold(id, type, lv);
    if (priceTxt) priceTxt->setText("$" + gm->getUnitOnePointString(oneUpGold));
    const bool affordable = gm->canBuy(oneUpGold);
    GuideSeam& guide = engine::Seam<GuideSeam>::get();
    // The guide step waits until the player can pay for the upgrade it points at, and does not
    // start over a guide already on screen.
    if (affordable && isGuideGroup() && gm->guideIndex == 1 && !guide.isGuiding()) {
        engine::Node* target = node().parent() ? node().parent()->parent() : nullptr;
        if (target && target->parent()) guide.createGuide(2, target->parent());
    }
    setAffordable(affordable);
    if (upBtnMore && upBtnMore->node().activeSelf()) updateUpMoreUI();
}

void OneUpUI::onUpClick() {
    GameMgr* gm = GameMgr::getInst();
    if (!gm) return;
    gm->upGradeEngine(id, type, 1, oneUpGold);
    // This column receives the event too, but receiveEvent() ignores its own id and type, so the
    // offer shown next stays.
    gm->sendBeltUpBtnEvent(id, type);
    showMoreUpBtn(true);
    playButtonClick();
    GuideSeam& guide = engine::Seam<GuideSeam>::get();
    if (isGuideGroup() && gm->guideIndex == 1 && guide.isGuiding()) {
        guide.removeGuide();
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("Guide_LineLvUp");
    }
}

void OneUpUI::onUpMoreClick() {
    playButtonClick();
    if (GameMgr* gm = GameMgr::getInst()) gm->upGradeEngine(id, type, upNum, moreUpGold);
}

void OneUpUI::receiveEvent(int otherId, BeltUpType otherType) {
    if (otherId != id || otherType != type) showMoreUpBtn(false);
}

void OneUpUI::updateUpMoreUI() {
    upNum = 0;
    moreUpGold = 0;
    GameMgr* gm = GameMgr::getInst();
    if (!gm) return;
    // A level that does not fit is skipped; a cheaper later one may still fit.
    for (int k = 0; k < kMoreMax && lv + k < maxLv; ++k) {
        // Suppose canBuy() accepts up to 100 and the prices are 20, 30, 40 and 50: the total grows
        // to 20, 50 and 90, 140 is refused, and the offer is 3 levels for 90. At lv 95 of 100 the
        // loop looks at 5 levels at most.
        const BigInteger c = GameMgr::getBeltUpNeedGold(id, type, lv + k);
        if (gm->canBuy(moreUpGold + c)) {
            ++upNum;
            moreUpGold = moreUpGold + c;
        }
    }
    if (upNum < kMoreMin) {
        showMoreUpBtn(false);
        return;
    }
    if (priceMoreTxt) priceMoreTxt->setText("$" + gm->getUnitOnePointString(moreUpGold));
    if (priceMoreNumTxt) priceMoreNumTxt->setText(std::to_string(upNum));
}

void OneUpUI::showMoreUpBtn(bool show) {
    if (!upBtnMore) return;
    // The value stays put: a column showing the offer stays in line with the others.
    if (show) {
        // Activated before the count, since updateUpMoreUI() may hide it again when fewer than
        // kMoreMin levels fit. Hiding does no counting, so the two methods do not call each other
        // endlessly.
        upBtnMore->node().setActive(true);
        updateUpMoreUI();
        return;
    }
    if (upBtnMore->node().activeSelf()) upBtnMore->node().setActive(false);
}

void OneUpUI::upGradeByAds() {
    if (isMaxLv()) return;
    // Costs nothing and stops at the top level: lv 40 of 100 gains 10 levels, lv 95 gains 5.
    if (GameMgr* gm = GameMgr::getInst()) gm->upGradeEngine(id, type, std::min(kMoreMax, maxLv - lv), BigInteger(0));
}

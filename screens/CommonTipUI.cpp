/*
 * Fills and shows the shared tip dialog. awake() looks up the widgets by path, and openTip()
 * clears the previous contents, stores the request and, for the four boost notices, sets text,
 * icon and a single button before the opening animation. The confirm button runs the stored
 * callback and starts closeTip(), which hides the dialog after a short delay. Widgets missing from
 * the scene are skipped.
 */
#include "screens/CommonTipUI.h"

#include "core/GameDataMgr.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ButtonClick.h"
#include "screens/TipObject.h"

using engine::Node;

namespace {

struct Notice {
    int textId;
    const char* icon;
};

// The boost notices, by tip kind 0 to 3.
constexpr Notice kNotices[] = {{23, "bouns_01"}, {25, "bouns_02"}, {22, "bouns_03"}, {24, "bouns_04"}};

// Tip kinds outside 0 to 3 have no notice and give nullptr.
const Notice* noticeOf(TipType type) {
    const int k = static_cast<int>(type);
    return k >= 0 && k < 4 ? &kNotices[k] : nullptr;
}

// Gives nullptr if the root, the node or the component is missing, so callers test just the
// result.
template <class T>
T* under(const Node* root, const char* path) {
    Node* n = root ? root->find(path) : nullptr;
    return n ? n->getComponent<T>() : nullptr;
}

void show(engine::Component* widget, bool shown) {
    if (widget) widget->node().setActive(shown);
}

} // namespace

void CommonTipUI::awake() {
    tip = node().find("tip");
    titleTxt = under<engine::Text>(tip.get(), "titleTxt");
    msgTxt = under<engine::Text>(tip.get(), "msgTxt");
    earnTxt = under<engine::Text>(tip.get(), "earnTxt");
    btnEarn = under<engine::Button>(tip.get(), "sureButton");
    btnEarn2 = under<engine::Button>(tip.get(), "sureButton2");
    btnEarnLabelTxt = under<engine::Text>(tip.get(), "sureButton/Text");
    btnEarnLabelTxt2 = under<engine::Text>(tip.get(), "sureButton2/Text");
    btnEarnBg = tip ? tip->find("sureButton/earnbg") : nullptr;
    iconImg = under<engine::Image>(tip.get(), "icon");
    if (btnEarn) btnEarn->onClick.addListener([this] { onSureClick(); });
}

void CommonTipUI::openTip(TipType tipType, TipCallback cb, int tipIntValue, const std::string& tipString) {
    onlyTip = false;
    havaTip = true;
    stopRoutine("closeTip"); // reopened while closing: it stays
    node().setActive(true);
    // Undoes what setOneBtnUI() hid for an earlier notice.
    show(btnEarn2.get(), true);
    if (btnEarnBg) btnEarnBg->setActive(true);
    show(btnEarn.get(), true);
    // Must come before the new texts are set, or it could undo them.
    reset();
    tipInt = tipIntValue;
    tipStr = tipString;
    curTipType = tipType;
    callBack = std::move(cb);
    const Notice* notice = noticeOf(tipType);
    if (!notice) return;
    onlyTip = true;
    if (msgTxt)
        if (const GameDataMgr* data = GameDataMgr::getInst()) data->setLanguageTxt(msgTxt.get(), notice->textId);
    if (btnEarnLabelTxt) btnEarnLabelTxt->setText(kSureLabel);
    if (earnTxt) earnTxt->setText("");
    loadIcon(notice->icon);
    setOneBtnUI();
    startAtion();
}

// The search includes inactive nodes, but marks that are disabled themselves are left alone.
void CommonTipUI::reset() {
    std::vector<TipObject*> marks;
    node().getComponentsInChildren(marks, true);
    for (TipObject* mark : marks)
        if (mark->enabled()) mark->reset();
}

void CommonTipUI::setOneBtnUI() {
    if (btnEarn) {
        // Centres the remaining button by changing x alone; its height and depth stay as laid out.
        const engine::Vec3 p = btnEarn->node().localPosition();
        btnEarn->node().setLocalPosition({0, p.y, p.z});
    }
    show(btnEarn2.get(), false);
    if (btnEarnBg) btnEarnBg->setActive(false);
}

void CommonTipUI::startAtion() {
    if (!tip) return;
    tip->setLocalScale({0.35f, 0.35f, 1});
    // Unscaled time lets the dialog grow to full size even while the game's time scale is 0.
    engine::Runtime::get().tweens().scale(*tip, engine::Vec3{1, 1, 1}, 0.4f).setEase(engine::Ease::OutBack).setUnscaled();
}

void CommonTipUI::loadIcon(const std::string& path) {
    if (!iconImg) return;
    auto sprite = engine::Runtime::get().resources().sprite("Icon/" + path);
    if (!sprite) engine::Log::warn("tip dialog: no icon Icon/" + path);
    // A missing icon is set as well, so the previous notice's picture does not stay.
    iconImg->setSprite(std::move(sprite));
}

void CommonTipUI::onSureClick() {
    playButtonClick();
    // A notice opened without a callback still closes.
    if (callBack) callBack(0);
    startRoutine("closeTip", closeTip());
}

engine::Routine CommonTipUI::closeTip() {
    co_await engine::waitUnscaled(kCloseDelay);
    // Stays true through the delay, so the dialog counts as open until it is hidden.
    havaTip = false;
    node().setActive(false);
}

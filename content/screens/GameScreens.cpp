#include "content/screens/GameScreens.h"

#include "boosts/EventUI.h"
#include "boosts/UIOfflinePanel.h"
#include "boosts/UIRebirthPanel.h"
#include "boosts/UIResetPanel.h"
#include "boosts/UISunBuffPanel.h"
#include "boosts/UITipPanel.h"
#include "content/screens/BoostScreens.h"

#include <string>

#include "config/BuildSettings.h"
#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "content/art/UiParts.h"
#include "content/floor/PanelPrefabs.h"
#include "content/screens/DialogParts.h"
#include "content/screens/EvaluatePanelPrefab.h"
#include "content/screens/GuidePrefab.h"
#include "content/screens/CoinBurst.h"
#include "content/screens/LanguagePanelPrefab.h"
#include "content/screens/SecretUIPrefab.h"
#include "content/screens/SetUIPrefab.h"
#include "content/screens/TipDialogPrefab.h"
#include "content/screens/RewardDialogParts.h"
#include "content/screens/ScreenArt.h"
#include "content/screens/UICanvasPrefab.h"
#include "core/GameDataMgr.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/CommonTipUI.h"
#include "screens/GameTool.h"
#include "screens/ScreenLayers.h"
#include "screens/ShowFrame.h"
#include "screens/Guide.h"
#include "screens/GameUIMgr.h"
#include "screens/TopPanelUI.h"
#include "screens/UILevelUpPanel.h"

using namespace engine;

namespace {

// Text ids of our own labels.
constexpr int kLvTag = 1000;
constexpr int kLevelUpText = 1100;
constexpr int kLevelUpTitle = 1600;

// Without a data manager this yields an empty string, so the screens still build but their
// captions start blank.
std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

// Both anchors go to one point, which makes the size delta the full size of the node. The pivot is
// written each time, so leaving it out resets it to the centre.
RectTransform& place(Node* n, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return *rect;
}

// Centred in its parent and never a raycast target, so a caption lying on a button does not block
// it.
Text* label(Node* parent, const char* name, const std::string& s, Vec2 pos, Vec2 size, float fontSize,
            Color color = Color::white()) {
    auto* t = Node::create(name, parent)->addComponent<Text>();
    t->setText(s);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setRaycastTarget(false);
    place(&t->node(), pos, size);
    return t;
}

// Makes square images only; a caller that needs another shape must place the node again.
Image* icon(Node* parent, const char* name, std::shared_ptr<Sprite> art, Vec2 pos, float size, Color color) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(std::move(art));
    image->setColor(color);
    image->setRaycastTarget(false);
    place(&image->node(), pos, {size, size});
    return image;
}

// --- top bar

// A light band that sweeps across the live level-up button.
void addShine(Runtime& rt, Button* upBtn, Vec2 size) {
    // The mask clips the band to the button. On a button 300 wide the band, 120 wide, starts
    // centred at -300 and ends at 300, wholly outside the edges at -150 and 150, so the jump back
    // at each restart is not seen.
    upBtn->node().addComponent<Mask>();
    // The size of 0 is a placeholder: the next call sets the real 120 by button height.
    Image* shine = icon(&upBtn->node(), "saoguang_01", ScreenArt::shine("saoguang_01", 120, 96), {-size.x, 0}, 0,
                        Color::white());
    place(&shine->node(), {-size.x, 0}, {120, size.y});
    Node& n = shine->node();
    // A loop count of -1 repeats without end.
    rt.tweens().moveLocalX(n, size.x, 1.4f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Restart);
}

// The goal's tab hangs under the bar, drawn beneath it so only its lower
// edge shows; its label belongs to the bar. Narrower than the screen, it
// keeps clear of the boost bar on the left and the event button on the right.
constexpr float kGoalTabTop = 230, kGoalTabHeight = 96, kGoalTabWidth = 780;
// The bar reaches this far above the screen's top edge.
constexpr float kBarAbove = 40, kBarHeight = 300;

void buildGoalTab(Node* ui) {
    Image* tab = UiParts::card(ui, "goalTab", {0, -kGoalTabTop}, {kGoalTabWidth, kGoalTabHeight}, Palette::wall,
                               {0.5f, 1}, 32);
    place(&tab->node(), {0, -kGoalTabTop}, {kGoalTabWidth, kGoalTabHeight}, {0.5f, 1}, {0.5f, 1});
    if (Node* shadow = ui->find("goalTabShadow"))
        place(shadow, {0, -kGoalTabTop - 8}, {kGoalTabWidth + 24, kGoalTabHeight + 24}, {0.5f, 1}, {0.5f, 1});
}

TopPanelUI* buildTopBar(Runtime& rt, Node* ui) {
    buildGoalTab(ui);
    // Opaque and reaching past the screen's top edge, so no floor shows through or above it.
    Node* top = &UiParts::card(ui, "topPanelUI", {0, kBarAbove}, {1120, kBarHeight}, Palette::wall, {0.5f, 1}, 40)->node();
    place(top, {0, kBarAbove}, {1120, kBarHeight}, {0.5f, 1}, {0.5f, 1});
    if (Node* shadow = ui->find("topPanelUIShadow"))
        place(shadow, {0, kBarAbove - 8}, {1152, kBarHeight + 32}, {0.5f, 1}, {0.5f, 1});
    auto* bar = top->addComponent<TopPanelUI>();
    const float row1 = 0, row2 = -112; // relative to the visible band's middle

    // Level badge on the left, the reset profit under it.
    Image* badge = UiParts::card(top, "lvBadge", {-440, row1 - 15}, {150, 150}, Color::rgb(0x4FA3E3), {0.5f, 0.5f}, 75);
    DialogParts::followLanguage(top, label(&badge->node(), "lvTag", text(kLvTag), {0, 42}, {124, 52}, 30), kLvTag);
    bar->lvTxt = label(&badge->node(), "lvTxt", "1", {0, -14}, {130, 80}, 64);
    bar->lvTxt->setBold(true);
    // Left of the experience bar, which starts at x = -430: the reset profit ("x1.06") must stay clear of it.
    bar->profitText = label(top, "profitText", "", {-482, row2}, {100, 50}, 32, Palette::inkSoft);
    bar->profitText->setBold(true);
    // In the middle of the goal tab's part below the bar.
    const float barMiddle = kBarHeight / 2 - kBarAbove, barBottom = kBarHeight - kBarAbove;
    const float goalY = barMiddle - (barBottom + kGoalTabTop + kGoalTabHeight) / 2;
    bar->nextGoalText = label(top, "nextGoalText", "", {0, goalY}, {kGoalTabWidth - 32, 60}, 32, Palette::ink);
    bar->nextGoalText->setBold(true);
    bar->nextGoalText->setWrap(false);

    // The balance in the middle, large; the short form under it.
    bar->goldTxt = label(top, "goldTxt", "$0", {0, row1 + 10}, {660, 104}, 84, Palette::gold);
    bar->goldTxt->setBold(true);
    bar->goldTxt->setWrap(false);
    bar->goldTxt->setOutline(Palette::goldText, 4);
    bar->goldUnitTxt = label(top, "goldUnitTxt", "$0", {0, row1 - 64}, {500, 48}, 36, Palette::inkSoft);
    bar->goldUnitTxt->setWrap(false);

    bar->setBtn = UiParts::pressable(top, "setBtn", {440, row1 - 15}, {140, 140}, Color::rgb(0x8C7B70));
    icon(&bar->setBtn->node(), "Image", ScreenArt::gear("gear", 96), {0, 0}, 90, Color::white());

    // The experience bar with the two experience buttons at its end.
    UiParts::panel(top, "barBack", {-150, row2}, {560, 52}, Palette::wallEdge, {0.5f, 0.5f}, 26);
    Image* fill = UiParts::fillBar(top, "bar", {-150, row2}, {544, 38}, Palette::buy, {0.5f, 0.5f}, 19);
    fill->setFillAmount(0);
    bar->bar = fill;

    const Vec2 buttonSize{300, 96};
    // Light green: the bar writes the live caption in dark green.
    bar->upBtn = UiParts::pressable(top, "upBtn", {330, row2}, buttonSize, Color::rgb(0xB8EC8A));
    icon(&bar->upBtn->node(), "Image", ScreenArt::arrowUp("arrowUp", 64), {-105, 2}, 52, Color::rgb(0x3C692C));
    // Clear of the arrow: a right-to-left caption starts at the arrow's side.
    Text* upLabel = label(&bar->upBtn->node(), "Text", text(kLevelUpText), {36, 2}, {204, 80}, 40);
    upLabel->setBold(true);
    DialogParts::followLanguage(top, upLabel, kLevelUpText);
    addShine(rt, bar->upBtn.get(), buttonSize);

    bar->adsUpBtn = UiParts::pressable(top, "adsUpBtn", {330, row2}, buttonSize, Palette::video);
    icon(&bar->adsUpBtn->node(), "Image", ScreenArt::play("play", 64), {-105, 2}, 48, Color::white());
    label(&bar->adsUpBtn->node(), "Text", "", {28, 2}, {220, 80}, 40)->setBold(true);
    return bar;
}

// --- level-up panel

UILevelUpPanel* buildLevelUpPanel(Node* ui) {
    // The dialog comes in two parts: the root, which carries the component and is switched on and
    // off, and the card, which holds the visible widgets.
    UiParts::Dialog dialog = UiParts::dialog(ui, "uILevelUpPanel", {940, 900}, "PanelInfo");
    Node* root = dialog.root;
    DialogParts::raise(root);
    Node* info = dialog.card;
    Text* title = label(info, "Title", text(kLevelUpTitle), {0, 350}, {860, 140}, 76, Palette::gold);
    title->setBold(true);
    title->setOutline(Palette::goldText, 4);
    DialogParts::followLanguage(root, title, kLevelUpTitle);
    icon(info, "Icon", ScreenArt::arrowUp("levelUpIcon", 160), {0, 200}, 150, Palette::buy);
    // The description and the amount start empty because they depend on the level reached.
    label(info, "DescriptsText", "", {0, 60}, {840, 120}, 42, Palette::inkSoft);
    Text* money = label(info, "MoneyText", "", {0, -60}, {840, 120}, 92, Palette::gold);
    money->setBold(true);
    money->setWrap(false);
    money->setOutline(Palette::goldText, 4);
    Text* caption1 = nullptr;
    Text* caption2 = nullptr;
    // The button's caption comes back through the last argument; both captions are passed on to
    // the component below.
    RewardDialogParts::rewardButton(info, "CollectButton", {-215, -290}, Palette::buy, caption1);
    RewardDialogParts::videoMark(RewardDialogParts::rewardButton(info, "AdsButton", {215, -290}, Palette::video, caption2),
                                 {-150, 48});

    // Components look their widgets up when created, so the tree comes first.
    auto* levelUp = root->addComponent<UILevelUpPanel>();
    levelUp->buttonText1 = caption1;
    levelUp->buttonText2 = caption2;
    // Switched off last, once the tree and the component are complete, so the panel starts hidden.
    root->setActive(false);
    return levelUp;
}

// --- transient panels

void registerPanels(Resources& res) {
    // These calls only store templates; no panel appears until one is instantiated.
    registerLanguagePanelPrefab(res);
    registerSecretUIPrefab(res);
    registerSetUIPrefab(res);
    registerEvaluatePanelPrefab(res);
}

// The tutorial hand's owner.
Guide* buildGuide(Resources& res, Node* ui) {
    // The component holds a prefab path rather than a node, so the template is registered before
    // the path is handed over.
    registerGuidePrefab(res);
    auto* guide = Node::create("guide", ui)->addComponent<Guide>();
    guide->guideTr = kGuidePath;
    return guide;
}

} // namespace

// Call order matters here: templates, then the canvas, then the panels from the lowest to the
// topmost, with the manager's fields filled in between.
Node* buildGameScreens(Node* sceneRoot) {
    Runtime& rt = Runtime::get();
    registerPanels(rt.resources());
    registerUICanvasPrefab(rt.resources());
    Node::create("GameTool", sceneRoot)->addComponent<GameTool>();

    Node* ui = Node::create("GameUIMgr", sceneRoot);
    auto* canvas = ui->addComponent<Canvas>();
    canvas->setSortingOrder(ScreenLayers::bars);
    // Overriding makes the canvas use its own sorting order, here the layer for bars, instead of
    // one inherited from a parent.
    canvas->setOverrideSorting(true);
    // The event panel first: its glow and streaks lie under the top bar and the dialogs.
    EventUI* events = buildEventPanel(ui);
    TopPanelUI* top = buildTopBar(rt, ui);
    UILevelUpPanel* levelUp = buildLevelUpPanel(ui);
    // The manager is added before its fields are set, so it must not use them while being created;
    // they are filled one by one below.
    auto* mgr = ui->addComponent<GameUIMgr>();
    mgr->topPanelUI = top;
    // The coin burst receives the rectangle of the balance label, or null when there is no such
    // label.
    ui->addComponent<CoinBurst>(top->goldTxt ? top->goldTxt->node().getComponent<RectTransform>() : nullptr);
    mgr->eventUI = events;
    mgr->uILevelUpPanel = levelUp;
    mgr->uIOfflinePanel = buildOfflinePanel(ui);
    mgr->uISunBuffPanel = buildSunBuffPanel(ui);
    mgr->_uiTipPanel = buildTipPanel(ui);
    mgr->uIResetPanel = buildResetPanel(ui);
    mgr->uIRebirthPanel = buildRebirthPanel(ui);
    mgr->guide = buildGuide(rt.resources(), ui);
    mgr->tipUI = buildTipDialog(ui);
    // The build setting decides whether the frame counter exists at all. Created after the panels,
    // it lies above them.
    if (BELTWORKS_SHOW_FPS) UiParts::stretch(Node::create("ShowFrame", ui)).node().addComponent<ShowFrame>();
    // Not the local registerPanels above: this function comes from the floor's PanelPrefabs
    // header.
    registerPanelPrefabs(rt.resources());
    // The booster's face, up and held, and a line's reset medals by count.
    mgr->boosterSprite = {ShapeArt::boosterFace("boosterUp", false, 128), ShapeArt::boosterFace("boosterDown", true, 128)};
    // Medals are stored by count minus one: index 0 shows one reset, index 2 shows three.
    mgr->resetLevelSprite = {ShapeArt::medal("resetMedal1", 1, 96), ShapeArt::medal("resetMedal2", 2, 96),
                             ShapeArt::medal("resetMedal3", 3, 96)};
    mgr->openNewBeltEffectPre = kNewBeltEffectPath;
    return ui;
}

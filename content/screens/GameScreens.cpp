#include "content/screens/GameScreens.h"

#include <string>

#include "content/art/ShapeArt.h"
#include "content/floor/PanelPrefabs.h"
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
#include "floor/OpenNewBeltEffectUI.h"
#include "screens/GameTool.h"
#include "screens/GameUIMgr.h"
#include "screens/PlaceholderPanel.h"
#include "screens/TopPanelUI.h"
#include "screens/UILevelUpPanel.h"

using namespace engine;

namespace {

// Palette of the game screens.
const Color kBarBack = Color::rgb(0x1C2833, 0.94f);
const Color kCard = Color::rgb(0x2C3E50);
const Color kTrack = Color::rgb(0x17202A);
const Color kExp = Color::rgb(0x58D68D);
const Color kGold = Color::rgb(0xFFD54F);
const Color kMist = Color::rgb(0xBFC9CA);
const Color kLevelUp = Color::rgb(0xD4EFA0);
const Color kFreeExp = Color::rgb(0x5DADE2);
const Color kCollect = Color::rgb(0x52BE80);
const Color kVideo = Color::rgb(0xF5B041);

// Text ids of our own labels.
constexpr int kLvTag = 1000;
constexpr int kLevelUpText = 1100;
constexpr int kSettingsTitle = 1200;
constexpr int kLanguageTitle = 1300;
constexpr int kPrivacyTitle = 1400;
constexpr int kPrivacyQuestion = 1401;
constexpr int kAcceptText = 1404;
constexpr int kLevelUpTitle = 1600;
constexpr int kRatingTitle = 1800;
constexpr int kCloseText = 34;

std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

RectTransform& place(Node* n, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return *rect;
}

void stretch(Node* n) {
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
}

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

Image* panel(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, int radius = 28) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    // Drawn at the widget's own size so the corners stay round.
    image->setSprite(ShapeArt::roundedRect(std::string(name) + "Shape", static_cast<int>(size.x),
                                           static_cast<int>(size.y), radius));
    image->setColor(color);
    place(&image->node(), pos, size);
    return image;
}

Image* icon(Node* parent, const char* name, std::shared_ptr<Sprite> art, Vec2 pos, float size, Color color) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(std::move(art));
    image->setColor(color);
    image->setRaycastTarget(false);
    place(&image->node(), pos, {size, size});
    return image;
}

Button* button(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color) {
    return panel(parent, name, pos, size, color, static_cast<int>(size.y / 2))->node().addComponent<Button>();
}

// A dimmed layer over the whole screen that takes every press meant for what lies beneath.
Node* dimmer(Node* parent, const char* name) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setColor(Color(0, 0, 0, 0.62f));
    stretch(&image->node());
    return &image->node();
}

// --- top bar

// A light band that sweeps across the live level-up button.
void addShine(Runtime& rt, Button* upBtn, Vec2 size) {
    upBtn->node().addComponent<Mask>();
    Image* shine = icon(&upBtn->node(), "saoguang_01", ScreenArt::shine("saoguang_01", 120, 96), {-size.x, 0}, 0,
                        Color::white());
    place(&shine->node(), {-size.x, 0}, {120, size.y});
    Node& n = shine->node();
    rt.tweens().moveLocalX(n, size.x, 1.4f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Restart);
}

TopPanelUI* buildTopBar(Runtime& rt, Node* ui) {
    Node* top = &panel(ui, "topPanelUI", {0, 0}, {1080, 330}, kBarBack, 40)->node();
    place(top, {0, 0}, {1080, 330}, {0.5f, 1}, {0.5f, 1});
    auto* bar = top->addComponent<TopPanelUI>();

    // Level badge and reset profit on the left.
    Image* badge = panel(top, "lvBadge", {-420, 70}, {170, 170}, kCard, 85);
    label(&badge->node(), "lvTag", text(kLvTag), {0, 46}, {150, 50}, 34, kMist);
    bar->lvTxt = label(&badge->node(), "lvTxt", "1", {0, -14}, {160, 90}, 68);
    bar->lvTxt->setBold(true);
    bar->profitText = label(top, "profitText", "", {-420, -50}, {200, 56}, 38, kGold);

    // The balance in the middle, large.
    bar->goldTxt = label(top, "goldTxt", "$0", {0, 88}, {600, 110}, 84, kGold);
    bar->goldTxt->setBold(true);
    bar->goldUnitTxt = label(top, "goldUnitTxt", "$0", {0, 10}, {600, 56}, 40, kMist);

    bar->setBtn = button(top, "setBtn", {430, 70}, {150, 150}, kCard);
    icon(&bar->setBtn->node(), "Image", ScreenArt::gear("gear", 96), {0, 0}, 96, kMist);

    // The experience bar with the two experience buttons at its end.
    panel(top, "barBack", {-130, -95}, {700, 60}, kTrack, 30);
    Image* fill = panel(top, "bar", {-130, -95}, {684, 44}, kExp, 22);
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    bar->bar = fill;

    const Vec2 buttonSize{300, 104};
    bar->upBtn = button(top, "upBtn", {360, -95}, buttonSize, kLevelUp);
    icon(&bar->upBtn->node(), "Image", ScreenArt::arrowUp("arrowUp", 64), {-100, 0}, 56, Color::rgb(0x3C692C));
    label(&bar->upBtn->node(), "Text", text(kLevelUpText), {30, 0}, {210, 90}, 42)->setBold(true);
    addShine(rt, bar->upBtn.get(), buttonSize);

    bar->adsUpBtn = button(top, "adsUpBtn", {360, -95}, buttonSize, kFreeExp);
    icon(&bar->adsUpBtn->node(), "Image", ScreenArt::play("play", 64), {-100, 0}, 52, Color::white());
    label(&bar->adsUpBtn->node(), "Text", "", {0, 0}, {280, 90}, 42)->setBold(true);
    return bar;
}

// --- level-up panel

Button* rewardButton(Node* info, const char* name, Vec2 pos, Color color, Text*& caption) {
    Button* b = button(info, name, pos, {380, 230}, color);
    Node* n = &b->node();
    caption = label(n, "Text", "", {0, 56}, {360, 70}, 44);
    caption->setBold(true);
    Image* plate = panel(n, "BG", {0, -40}, {330, 86}, Color(0, 0, 0, 0.25f), 43);
    label(&plate->node(), "MoneyText", "", {0, 0}, {320, 80}, 46, kGold);
    Image* badge = panel(n, "Badge", {170, 105}, {110, 70}, Color::rgb(0xE74C3C), 35);
    label(&badge->node(), "Text (1)", "", {0, 0}, {110, 66}, 40)->setBold(true);
    return b;
}

UILevelUpPanel* buildLevelUpPanel(Node* ui) {
    Node* root = dimmer(ui, "uILevelUpPanel");
    Node* info = &panel(root, "PanelInfo", {0, 40}, {940, 900}, kCard, 48)->node();
    label(info, "Title", text(kLevelUpTitle), {0, 350}, {860, 110}, 76, kGold)->setBold(true);
    icon(info, "Icon", ScreenArt::arrowUp("levelUpIcon", 160), {0, 200}, 150, kExp);
    label(info, "DescriptsText", "", {0, 60}, {840, 120}, 44, kMist);
    label(info, "MoneyText", "", {0, -60}, {840, 120}, 92, kGold)->setBold(true);
    Text* caption1 = nullptr;
    Text* caption2 = nullptr;
    rewardButton(info, "CollectButton", {-215, -280}, kCollect, caption1);
    rewardButton(info, "AdsButton", {215, -280}, kVideo, caption2);
    icon(info->find("AdsButton"), "Image", ScreenArt::play("videoIcon", 64), {-168, 56}, 36, Color::white());

    // Components look their widgets up when created, so the tree comes first.
    auto* levelUp = root->addComponent<UILevelUpPanel>();
    levelUp->buttonText1 = caption1;
    levelUp->buttonText2 = caption2;
    root->setActive(false);
    return levelUp;
}

// --- transient panels

// The stand-in of a dialog not built yet: its title and one button.
Node* placeholder(Node* parent, const char* name, int titleId, int buttonId, int messageId = 0) {
    Node* root = dimmer(parent, name);
    Node* card = &panel(root, "card", {0, 0}, {900, 640}, kCard, 48)->node();
    label(card, "titleTxt", text(titleId), {0, 210}, {840, 110}, 68, kGold)->setBold(true);
    if (messageId) label(card, "msgTxt", text(messageId), {0, 30}, {820, 240}, 38, kMist);
    auto* stand = root->addComponent<PlaceholderPanel>();
    Button* b = button(card, "closeBtn", {0, -220}, {420, 120}, kCollect);
    label(&b->node(), "Text", text(buttonId), {0, 0}, {400, 110}, 48)->setBold(true);
    b->onClick.addListener([stand = Ref<PlaceholderPanel>(stand)] {
        if (stand) stand->close();
    });
    return root;
}

void registerPanels(Resources& res) {
    if (res.hasPrefab(GameUIMgr::kSetUIPath)) return;
    res.registerPrefab(GameUIMgr::kLanguagePanelPath,
                       [](Node* p) { return placeholder(p, "languagePanelUI", kLanguageTitle, kCloseText); });
    res.registerPrefab(GameUIMgr::kSecretPath, [](Node* p) {
        return placeholder(p, "secretUI", kPrivacyTitle, kAcceptText, kPrivacyQuestion);
    });
    res.registerPrefab(GameUIMgr::kSetUIPath,
                       [](Node* p) { return placeholder(p, "setUI", kSettingsTitle, kCloseText); });
    res.registerPrefab(GameUIMgr::kEvaluatePath,
                       [](Node* p) { return placeholder(p, "EvaluatePanel", kRatingTitle, kCloseText); });
}

} // namespace

Node* buildGameScreens(Node* sceneRoot) {
    Runtime& rt = Runtime::get();
    registerPanels(rt.resources());
    registerUICanvasPrefab(rt.resources());
    Node::create("GameTool", sceneRoot)->addComponent<GameTool>();

    Node* ui = Node::create("GameUIMgr", sceneRoot);
    auto* canvas = ui->addComponent<Canvas>();
    // Above the floor's world-space panels.
    canvas->setSortingOrder(10);
    canvas->setOverrideSorting(true);
    TopPanelUI* top = buildTopBar(rt, ui);
    UILevelUpPanel* levelUp = buildLevelUpPanel(ui);
    auto* mgr = ui->addComponent<GameUIMgr>();
    mgr->topPanelUI = top;
    mgr->uILevelUpPanel = levelUp;
    registerPanelPrefabs(rt.resources());
    mgr->openNewBeltEffectPre = kNewBeltEffectPath;
    GameUIMgr::slots.newBeltEffectInit = [](Node* effect, int id) {
        if (auto* banner = effect->getComponent<OpenNewBeltEffectUI>()) banner->init(id);
    };
    return ui;
}

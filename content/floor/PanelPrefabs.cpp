#include "content/floor/PanelPrefabs.h"

#include <cmath>

#include "content/art/ShapeArt.h"
#include "content/art/UiParts.h"
#include "core/GameDataMgr.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "floor/BeltUnLockUI.h"
#include "floor/EngineUI.h"
#include "floor/OneUpUI.h"
#include "floor/OpenNewBeltEffectUI.h"

using namespace engine;
using UiParts::label;
using UiParts::panel;

namespace {

const Color kCard = Color::rgb(0x2C3E50, 0.92f);
const Color kButton = Color::rgb(0xF7F9F9);
const Color kMoreButton = Color::rgb(0xF5B041);
const Color kGreen = Color::rgb(0x52BE80);
const Color kVideo = Color::rgb(0xF5B041);
const Color kMist = Color::rgb(0xBFC9CA);

std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

Button* button(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color) {
    return panel(parent, name, pos, size, color, {0.5f, 0.5f}, static_cast<int>(size.y / 2))->node().addComponent<Button>();
}

Image* icon(Node* parent, const char* name, const std::shared_ptr<Sprite>& art, Vec2 pos, float size, Color color) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(art);
    image->setColor(color);
    image->setRaycastTarget(false);
    UiParts::place(&image->node(), pos, {size, size});
    return image;
}

const std::shared_ptr<Sprite>& disc() {
    static const auto art = ShapeArt::disc("panelDisc", 96);
    return art;
}
const std::shared_ptr<Sprite>& arrow() {
    static const auto art = ShapeArt::roundedRect("panelArrow", 40, 40, 8);
    return art;
}

// One upgrade group, 290 wide: caption, value, multi-purchase offer, buy button.
OneUpUI* group(Node* parent, const char* name, BeltUpType type, float x, Color tint) {
    Node* n = Node::create(name, parent);
    UiParts::place(n, {x, -40}, {290, 250});
    auto* g = n->addComponent<OneUpUI>();
    g->type = type;
    label(n, "title", text(2000 + static_cast<int>(type)), {0, 90}, {290, 44}, 30)->setColor(kMist);
    g->outIcon = &icon(n, "outIcon", disc(), {-95, 45}, 40, tint)->node();
    g->outTxt = label(g->outIcon, "outTxt", "", {135, 0}, {220, 50}, 38);
    g->outTxt->setBold(true);

    g->upBtnMore = button(n, "upBtnMore", {0, -10}, {270, 56}, kMoreButton);
    g->priceMoreTxt = label(&g->upBtnMore->node(), "priceMoreTxt", "", {-30, 0}, {190, 50}, 30);
    label(&g->upBtnMore->node(), "times", "\xC3\x97", {78, 0}, {30, 50}, 30);
    g->priceMoreNumTxt = label(&g->upBtnMore->node(), "priceMoreNumTxt", "", {105, 0}, {50, 50}, 30);

    g->upBtn = button(n, "upBtn", {0, -85}, {270, 76}, kButton);
    g->upIconImg = icon(&g->upBtn->node(), "upIconImg", arrow(), {-100, 0}, 40, kGreen);
    g->priceTxt = label(&g->upBtn->node(), "priceTxt", "", {25, 0}, {210, 60}, 36);
    g->priceTxt->setBold(true);
    return g;
}

Button* extraButton(Node* parent, const char* name, Vec2 pos, int textId) {
    Button* b = button(parent, name, pos, {190, 80}, kButton);
    icon(&b->node(), "icon", arrow(), {-65, 0}, 36, kVideo);
    label(&b->node(), "Text", text(textId), {20, 0}, {140, 60}, 30)->setBold(true);
    return b;
}

AnimationClip bob(std::string name, float length, float amount) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = true;
    clip.sample = [length, amount](Node& n, float t) {
        const float k = 1 + amount * std::sin(6.2831853f * t / length);
        n.setLocalScale({k, k, 1});
    };
    return clip;
}

// The booster: a dial whose needle the held button drives, its bar and its guide.
void booster(Node* panelNode) {
    Node* b = Node::create("Booster", panelNode);
    UiParts::place(b, {470, 0}, {200, 200});
    Node* schedule = &icon(b, "Schedule", disc(), {0, 0}, 190, Color::rgb(0x17202A))->node();
    // The charging band, 245..340 degrees of the needle: a short arc of marks.
    for (int k = 0; k < 6; ++k) {
        const float deg = 245 + 19 * static_cast<float>(k);
        const float rad = (deg + 90) * 3.14159265f / 180;
        const std::string name = "band" + std::to_string(k + 1);
        icon(schedule, name.c_str(), disc(), {78 * std::cos(rad), 78 * std::sin(rad)}, 16, kGreen);
    }
    Image* needle = icon(schedule, "Needle", arrow(), {0, 0}, 10, Color::rgb(0xE74C3C));
    needle->node().getComponent<RectTransform>()->setPivot({0.5f, 0});
    needle->node().getComponent<RectTransform>()->setSizeDelta({8, 80});

    Node* energy = &panel(b, "Energy", {0, -112}, {180, 18}, Color::rgb(0x17202A), {0.5f, 0.5f}, 9)->node();
    Image* bar = icon(energy, "Image", arrow(), {0, 0}, 10, kVideo);
    bar->node().getComponent<RectTransform>()->setSizeDelta({176, 14});
    bar->setType(Image::Type::Filled);
    bar->setFillAmount(0);

    Button* press = button(b, "BoosterButton", {0, 0}, {110, 110}, Color::rgb(0xE67E22));
    icon(&press->node(), "Icon", disc(), {0, 0}, 60, Color::rgb(0xFDEBD0));
    icon(&press->node(), "Image", arrow(), {40, 40}, 40, kVideo);

    Node* guide = Node::create("Guide", b);
    UiParts::place(guide, {0, 0}, {200, 200});
    Image* finger = icon(guide, "Finger", disc(), {30, -30}, 50, Color::white().withAlpha(0.8f));
    auto* ani = finger->node().addComponent<Animator>();
    ani->addClip(bob("Finger", 0.8f, 0.25f));
    ani->addClip(bob("Finger1", 1.6f, 0.1f));
    auto* descript = label(guide, "Descript", text(2004), {-300, 60}, {420, 80}, 28);
    descript->setColor(Color::rgb(0xFDEBD0));
}

Node* lockLayout(Node* parent) {
    Node* n = &panel(parent, "lock", {-150, -40}, {900, 150}, kCard, {0.5f, 0.5f}, 30)->node();
    label(n, "Text", "LV", {0, 0}, {600, 80}, 56)->setColor(kMist);
    return n;
}

Node* canLockLayout(Node* parent) {
    Node* n = &panel(parent, "canLock", {-150, -40}, {900, 220}, kCard, {0.5f, 0.5f}, 30)->node();
    Button* money = button(n, "moneyBtn", {-220, 0}, {380, 100}, kGreen);
    icon(&money->node(), "icon", arrow(), {-150, 0}, 40, Color::white());
    label(&money->node(), "Text", "", {25, 0}, {300, 70}, 34)->setBold(true);
    Button* ads = button(n, "adsBtn", {230, -40}, {300, 90}, kVideo);
    icon(&ads->node(), "icon", arrow(), {-110, 0}, 40, Color::white());
    icon(&ads->node(), "adsIcon", disc(), {120, 0}, 36, Color::white());
    label(&ads->node(), "Text", "0/1", {0, 0}, {160, 60}, 36)->setBold(true);
    label(n, "unlock1", "", {230, 70}, {400, 40}, 28)->setColor(kMist);
    label(n, "unlock2", "", {230, 30}, {400, 40}, 26);
    n->addComponent<BeltUnLockUI>();
    return n;
}

Node* newBeltBanner(Node* parent) {
    Node* n = &panel(parent, "openNewBeltEffect", {0, 200}, {800, 260}, kCard, {0.5f, 0.5f}, 40)->node();
    auto* effect = n->addComponent<OpenNewBeltEffectUI>();
    effect->creamImg = icon(n, "creamImg", disc(), {-270, 0}, 160, Color::white());
    label(n, "Text", text(2005), {90, 0}, {520, 100}, 46)->setBold(true);
    effect->ani = n->addComponent<Animator>();
    AnimationClip pop = bob(OpenNewBeltEffectUI::kClip, 0.6f, 0.06f);
    effect->ani->addClip(std::move(pop));
    return n;
}

} // namespace

void buildLinePanel(Node* panelNode) {
    auto* ui = panelNode->addComponent<EngineUI>();
    Node* upBtnTr = Node::create("upBtnTr", panelNode);
    UiParts::place(upBtnTr, {0, 0}, {1080, 270});
    ui->upBtnTr = upBtnTr;
    ui->earnUI = group(upBtnTr, "earnUI", BeltUpType::earn, -640, Color::rgb(0xF4D03F));
    ui->productivityUI = group(upBtnTr, "productivityUI", BeltUpType::productivity, -335, Color::rgb(0x5DADE2));
    ui->beltUI = group(upBtnTr, "beltUI", BeltUpType::beltSpeed, -30, Color::rgb(0xAF7AC5));
    ui->buttonPos1 = {235, -60};
    ui->buttonPos2 = {235, -10};
    ui->adsUpBtn = extraButton(upBtnTr, "adsUpBtn", ui->buttonPos1, 44);
    ui->resetButton = extraButton(upBtnTr, "resetButton", ui->buttonPos1, 47);
    ui->resetText = ui->resetButton->node().find("Text")->getComponent<Text>();
    ui->resetLevelImage = icon(upBtnTr, "resetLevelImage", disc(), {235, -105}, 44, kVideo);
    ui->resetLevelImage->node().setActive(false);
    upBtnTr->setActive(false);
    booster(panelNode);
    panelNode->find("Booster")->setActive(false);
}

void registerPanelPrefabs(Resources& resources) {
    if (resources.hasPrefab(EngineUI::kLockPre)) return;
    resources.registerPrefab(EngineUI::kLockPre, lockLayout);
    resources.registerPrefab(EngineUI::kCanLockPre, canLockLayout);
    resources.registerPrefab(kNewBeltEffectPath, newBeltBanner);
}

/*
 * Builds the UI trees of a line's panel, its two lock layouts and the new-line banner out of
 * shared small builders. The builders place nodes at fixed coordinates, and the widgets that
 * change later are stored in the fields of the controller components or found by node name, so
 * names and positions here are part of the contract with that code. `buildLinePanel` fills a panel
 * node directly and leaves its parts hidden, while `registerPanelPrefabs` hands the other three
 * layouts to the resources as builder functions.
 */
#include "content/floor/PanelPrefabs.h"

#include <cmath>

#include "content/art/ItemArt.h"
#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "content/art/UiParts.h"
#include "content/floor/LockedLook.h"
#include "content/screens/ScreenArt.h"
#include "core/GameDataMgr.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

const Color kPlate = Color::rgb(0x2F323A, 0.9f); // the locked line's plate, over its shadow
const Color kButton = Palette::card;
constexpr int kRebirthText = 3004;
// The upgrades' icons: profit, production, belt speed.
const char* const kGroupIcons[] = {"\U0001FA99", "\U0001F3ED", "\u23E9"};

// Captions are read while the layout is being built; with no data manager at that moment the label
// is built empty.
std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

Button* button(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color) {
    return UiParts::pressable(parent, name, pos, size, color);
}

// Makes a square image that ignores touches, so an icon lying on a button does not take the press
// meant for it. Callers that need a bar set another size afterwards.
Image* icon(Node* parent, const char* name, const std::shared_ptr<Sprite>& art, Vec2 pos, float size, Color color) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(art);
    image->setColor(color);
    image->setRaycastTarget(false);
    UiParts::place(&image->node(), pos, {size, size});
    return image;
}

// Where a locked line's plate sits on the line's panel: over the line's own belts.
constexpr Vec2 kPlateAt{-100, 180};
constexpr float kLockShift = -100; // built this far left: the line moves its lock plate 100 units right

// This sprite and the three below are made on first use and then shared by every panel, so a
// change to one would show on all lines.
const std::shared_ptr<Sprite>& padlock() {
    static const auto art = ShapeArt::padlock("panelPadlock", 96);
    return art;
}

const std::shared_ptr<Sprite>& disc() {
    static const auto art = ShapeArt::disc("panelDisc", 96);
    return art;
}
const std::shared_ptr<Sprite>& arrow() {
    static const auto art = ScreenArt::arrowUp("panelArrow", 64);
    return art;
}
const std::shared_ptr<Sprite>& play() {
    static const auto art = ScreenArt::play("panelPlay", 64);
    return art;
}
const std::shared_ptr<Sprite>& bar() {
    static const auto art = ShapeArt::roundedRect("panelBar", 40, 40, 8);
    return art;
}

// An emoji icon, or a tinted disc where the font cannot paint it.
Image* emojiIcon(Node* parent, const char* name, const char* emoji, Vec2 pos, float size, Color fallback) {
    // A font glyph brings its own colours and is tinted plain white; the fallback colour is used
    // just for the disc.
    const ItemArt::Look look = ItemArt::icon(emoji, disc());
    return icon(parent, name, look.sprite, pos, size, look.fromFont ? Color::white() : fallback);
}

// One upgrade group, 290 wide: caption, value, multi-purchase offer, buy button.
// The value keeps its place whether the offer shows or not, so the three
// columns stay in line.
OneUpUI* group(Node* parent, const char* name, BeltUpType type, float x, Color tint) {
    Node* n = Node::create(name, parent);
    UiParts::place(n, {x, -40}, {290, 250});
    auto* g = n->addComponent<OneUpUI>();
    g->type = type;
    // Tall enough for Arabic script, whose line is much taller than its letters.
    Text* title = label(n, "title", text(2000 + static_cast<int>(type)), {0, 84}, {290, 56}, 28);
    title->setColor(Palette::inkSoft);
    title->setBold(true);
    // The upgrade type is the index into the icon list, as it is the offset from 2000 for the
    // title text, so the enum, the icons and the text ids must keep the same order.
    g->outIcon = &emojiIcon(n, "outIcon", kGroupIcons[static_cast<int>(type)], {-112, 40}, 52, tint)->node();
    // The value is a child of the icon, so its x counts from there: -112 + 138 = 26 in the group.
    // At 236 wide it ends at 144, just inside the group's edge at 145.
    g->outTxt = label(g->outIcon, "outTxt", "", {138, 0}, {236, 56}, 38);
    g->outTxt->setColor(Palette::ink);
    g->outTxt->setBold(true);
    g->outTxt->setWrap(false);

    g->upBtnMore = button(n, "upBtnMore", {0, -2}, {270, 46}, Palette::video);
    g->priceMoreTxt = label(&g->upBtnMore->node(), "priceMoreTxt", "", {-30, 0}, {180, 44}, 30);
    g->priceMoreTxt->setBold(true);
    g->priceMoreTxt->setWrap(false);
    label(&g->upBtnMore->node(), "times", "\xC3\x97", {75, 0}, {30, 46}, 30)->setBold(true);
    g->priceMoreNumTxt = label(&g->upBtnMore->node(), "priceMoreNumTxt", "", {103, 0}, {48, 46}, 30);
    g->priceMoreNumTxt->setBold(true);

    // Spans y -104 to -28, which leaves 3 units below the multi-purchase offer, whose lower edge
    // is at -25.
    g->upBtn = button(n, "upBtn", {0, -66}, {270, 76}, kButton);
    g->upIconImg = icon(&g->upBtn->node(), "upIconImg", arrow(), {-100, 2}, 44, Palette::buy);
    g->priceTxt = label(&g->upBtn->node(), "priceTxt", "", {22, 2}, {196, 60}, 38);
    g->priceTxt->setBold(true);
    g->priceTxt->setWrap(false);
    return g;
}

Button* extraButton(Node* parent, const char* name, Vec2 pos, int textId) {
    Button* b = button(parent, name, pos, {224, 84}, kButton);
    icon(&b->node(), "icon", play(), {-84, 2}, 30, Palette::video);
    Text* caption = label(&b->node(), "Text", text(textId), {16, 2}, {172, 72}, 30);
    caption->setBold(true);
    return b;
}

// A looping pulse around normal size. With length 0.8 and amount 0.25 the scale is 1.25 at 0.2 s,
// 0.75 at 0.6 s and 1 again at the end, so the loop has no jump. It overwrites the node's local
// scale, and the lambda copies its numbers because it outlives this call.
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
    // Being 8 units wider and 4 lower than the dial, the rim is level with it at the top (95) and
    // shows 8 units below it.
    icon(b, "Rim", disc(), {0, -4}, 198, Palette::frame.withAlpha(0.5f));
    Node* schedule = &icon(b, "Schedule", disc(), {0, 0}, 190, Palette::frame)->node();
    // The charging band, 245..340 degrees of the needle: a short arc of marks.
    for (int k = 0; k < 6; ++k) {
        const float deg = 245 + 19 * static_cast<float>(k);
        // Needle angles start at the top and cosine and sine start at the right, hence the added
        // 90. The first mark, 245, becomes 335 degrees and lands near (71, -33); the last, 340,
        // lands near (27, 73).
        const float rad = (deg + 90) * 3.14159265f / 180;
        const std::string name = "band" + std::to_string(k + 1);
        icon(schedule, name.c_str(), disc(), {78 * std::cos(rad), 78 * std::sin(rad)}, 16, Palette::buy);
    }
    Image* needle = icon(schedule, "Needle", bar(), {0, 0}, 10, Palette::badge);
    // The pivot at the middle of the lower edge makes the needle turn about the dial's centre
    // instead of its own middle.
    needle->node().getComponent<RectTransform>()->setPivot({0.5f, 0});
    needle->node().getComponent<RectTransform>()->setSizeDelta({8, 80});

    Node* energy = &panel(b, "Energy", {0, -114}, {180, 22}, Palette::frame, {0.5f, 0.5f}, 11)->node();
    Image* fill = icon(energy, "Image", bar(), {0, 0}, 10, Palette::video);
    // Leaves a margin of 3 units on each side inside the 180 by 22 frame.
    fill->node().getComponent<RectTransform>()->setSizeDelta({174, 16});
    // As a filled image the bar grows through its fill amount and not its width; it starts empty.
    fill->setType(Image::Type::Filled);
    fill->setFillAmount(0);

    // The face is "Icon": the panel swaps its sprite for the pressed one while held.
    Button* press = button(b, "BoosterButton", {0, 0}, {130, 130}, Color::clear());
    // The button itself is transparent and serves as the touch area; this face, of the same 130
    // units, is what the player sees.
    Image* face = icon(&press->node(), "Icon", ShapeArt::boosterFace("boosterUp", false, 128), {0, 0}, 130, Color::white());
    emojiIcon(&face->node(), "Rocket", "\U0001F680", {0, 4}, 66, Color::rgb(0xFDEBD0));
    Node* marker = &panel(&press->node(), "Image", {42, 42}, {48, 48}, Palette::video, {0.5f, 0.5f}, 24)->node();
    icon(marker, "play", play(), {2, 0}, 26, Color::white());

    Node* guide = Node::create("Guide", b);
    UiParts::place(guide, {0, 0}, {200, 200});
    // The booster's hint lies where the sale labels rise: it draws over them.
    auto* onTop = guide->addComponent<Canvas>();
    onTop->setOverrideSorting(true);
    onTop->setSortingOrder(1);
    Image* finger = emojiIcon(guide, "Finger", "\U0001F446", {30, -50}, 80, Color::white().withAlpha(0.8f));
    auto* ani = finger->node().addComponent<Animator>();
    // Two pulses on one animator, told apart by name: a quick strong one and a slower one that
    // changes the size by a tenth.
    ani->addClip(bob("Finger", 0.8f, 0.25f));
    ani->addClip(bob("Finger1", 1.6f, 0.1f));
    UiParts::card(guide, "Tip", {-330, 70}, {440, 96}, Palette::card, {0.5f, 0.5f}, 24);
    auto* descript = label(guide, "Descript", text(2004), {-330, 70}, {410, 84}, 30);
    descript->setColor(Palette::ink);
}

// Built at x -100 + -100 = -200, so that the line's later move of 100 to the right brings the
// plate to -100, where `kPlateAt` wants it.
Node* lockLayout(Node* parent) {
    // Centred on the locked line itself, so it never reads as its neighbour's.
    Node* n = &panel(parent, "lock", {kPlateAt.x + kLockShift, kPlateAt.y}, {520, 150}, kPlate, {0.5f, 0.5f}, 40)->node();
    icon(n, "Padlock", padlock(), {-170, 4}, 100, Palette::gold);
    Text* level = label(n, "Text", "LV", {60, 0}, {340, 100}, 60);
    level->setColor(Palette::card);
    level->setBold(true);
    // Sits on the plate's own node, so the greying lasts exactly as long as the plate is enabled.
    n->addComponent<LockedLook>();
    return n;
}

// The offer to open a line: a money button on the left, an ad button with its counter on the right
// and two note lines above the latter. The notes and the money caption start empty.
Node* canLockLayout(Node* parent) {
    // In the line's panel area, where its upgrades will be; the guide's hand knows this place.
    Node* n = &UiParts::card(parent, "canLock", {-150, -40}, {940, 200}, Palette::card, {0.5f, 0.5f}, 36)->node();
    Button* money = button(n, "moneyBtn", {-220, 0}, {400, 110}, Palette::buy);
    icon(&money->node(), "icon", padlock(), {-160, 4}, 56, Color::white());
    label(&money->node(), "Text", "", {30, 4}, {320, 84}, 34)->setBold(true);
    Button* ads = button(n, "adsBtn", {235, -42}, {320, 90}, Palette::video);
    icon(&ads->node(), "icon", play(), {-115, 2}, 40, Color::white());
    icon(&ads->node(), "adsIcon", padlock(), {115, 2}, 44, Color::white());
    label(&ads->node(), "Text", "0/1", {0, 2}, {150, 70}, 36)->setBold(true);
    Text* note = label(n, "unlock1", "", {235, 56}, {420, 40}, 28);
    note->setColor(Palette::inkSoft);
    label(n, "unlock2", "", {235, 18}, {420, 38}, 26)->setColor(Palette::ink);
    n->addComponent<LockedLook>();
    n->addComponent<BeltUnLockUI>();
    return n;
}

Node* newBeltBanner(Node* parent) {
    // Just under the top bar, clear of the dialogs' cards.
    Node* n = &UiParts::card(parent, "openNewBeltEffect", {0, -380}, {760, 170}, Palette::card, {0.5f, 1}, 40)->node();
    // The card's shadow is looked up by name beside the banner. Moved under it, the shadow pulses
    // and disappears together with the banner instead of staying behind.
    if (Node* shadow = parent->find("openNewBeltEffectShadow")) shadow->setParent(n);
    auto* effect = n->addComponent<OpenNewBeltEffectUI>();
    effect->creamImg = icon(n, "creamImg", disc(), {-280, 0}, 140, Color::white());
    Text* headline = label(n, "Text", text(2005), {80, 0}, {540, 110}, 46);
    headline->setBold(true);
    headline->setColor(Palette::ink);
    effect->ani = n->addComponent<Animator>();
    // The clip carries the effect component's own name constant, so the two must agree. The banner
    // swells to 1.06 at 0.15 s and shrinks to 0.94 at 0.45 s.
    AnimationClip pop = bob(OpenNewBeltEffectUI::kClip, 0.6f, 0.06f);
    effect->ani->addClip(std::move(pop));
    return n;
}

} // namespace

// Call once per panel node, since each call adds another EngineUI and another set of widgets.
void buildLinePanel(Node* panelNode) {
    auto* ui = panelNode->addComponent<EngineUI>();
    Node* upBtnTr = Node::create("upBtnTr", panelNode);
    UiParts::place(upBtnTr, {0, 0}, {1080, 270});
    ui->upBtnTr = upBtnTr;
    // The columns stand 305 apart and are 290 wide, which leaves gaps of 15. The last one ends at
    // x 115, just short of the buttons, which begin at 123.
    ui->earnUI = group(upBtnTr, "earnUI", BeltUpType::earn, -640, Color::rgb(0xF4D03F));
    ui->productivityUI = group(upBtnTr, "productivityUI", BeltUpType::productivity, -335, Color::rgb(0x5DADE2));
    ui->beltUI = group(upBtnTr, "beltUI", BeltUpType::beltSpeed, -30, Color::rgb(0xAF7AC5));
    // The two places for the extra buttons, the second 50 units higher. All three buttons are
    // built on the first, one over the other, so showing two together means moving one.
    ui->buttonPos1 = {235, -60};
    ui->buttonPos2 = {235, -10};
    ui->adsUpBtn = extraButton(upBtnTr, "adsUpBtn", ui->buttonPos1, 44);
    ui->resetButton = extraButton(upBtnTr, "resetButton", ui->buttonPos1, 47);
    // Relies on `extraButton` naming its caption "Text"; the result is used unchecked, so a rename
    // there would break this line.
    ui->resetText = ui->resetButton->node().find("Text")->getComponent<Text>();
    ui->rebirthButton = extraButton(upBtnTr, "rebirthButton", ui->buttonPos1, kRebirthText);
    ui->rebirthButton->node().setActive(false);
    ui->resetLevelImage = icon(upBtnTr, "resetLevelImage", disc(), {235, -105}, 56, Color::white());
    ui->resetLevelImage->node().setActive(false);
    // Hides the groups and extra buttons together; the rebirth button and the level image are also
    // off by themselves, so showing this node does not reveal them.
    upBtnTr->setActive(false);
    booster(panelNode);
    // The dial is a sibling of `upBtnTr`, not a child, so it needs its own switch. The name must
    // match the one given in `booster`.
    panelNode->find("Booster")->setActive(false);
}

void registerPanelPrefabs(Resources& resources) {
    // The three layouts are registered together, so finding the first one means a repeated call
    // has nothing left to do.
    if (resources.hasPrefab(EngineUI::kLockPre)) return;
    resources.registerPrefab(EngineUI::kLockPre, lockLayout);
    resources.registerPrefab(EngineUI::kCanLockPre, canLockLayout);
    resources.registerPrefab(kNewBeltEffectPath, newBeltBanner);
}

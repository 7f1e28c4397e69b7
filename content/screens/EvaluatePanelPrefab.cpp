/*
 * Registers a builder that assembles the rating dialog: a modal card holding two full-size views,
 * one for scoring and one for a comment. The UIEvaluatePanel component goes onto the dialog's root
 * first, and the two view builders then write pointers to the nodes, stars and buttons they create
 * into its fields. The score view starts visible and the comment view starts inactive, so
 * switching between them is a matter of toggling the two stored nodes. One star picture, drawn in
 * code, serves both the unlit and the lit stars, which differ only in tint.
 */
#include "content/screens/EvaluatePanelPrefab.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/Palette.h"
#include "content/screens/DialogParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameUIMgr.h"
#include "screens/UIEvaluatePanel.h"
#include "screens/UIEvaluateStarsButton.h"

using namespace engine;

namespace {

// Text ids handed to the DialogParts helpers. kClose captions three buttons: continue, close and
// the comment view's close.
constexpr int kTitle = 1800, kHint = 1801, kSuggestHint = 1802, kStoreHint = 1803, kNextTime = 1804,
              kCommentTitle = 1805, kCommentPlaceholder = 1806, kSend = 1807, kClose = 34;

// A five-pointed star, white so it tints.
std::shared_ptr<Sprite> starArt() {
    // The static runs the drawing code on the first call only; later calls share the same sprite,
    // which then lives until the program ends.
    static const auto art = [] {
        constexpr int size = 160;
        auto texture = Texture::create("ratingStar", size, size);
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                // Pixel centres are mapped to -1..1 with y up: px = 0 gives x = -0.99375, and the
                // top row gives y = 0.99375.
                const float x = (px + 0.5f) / size * 2 - 1, y = 1 - (py + 0.5f) / size * 2;
                // Folded into one half-point: the edge runs from a tip (radius 0.95,
                // angle 0) to a notch (radius 0.42, angle 36 degrees).
                const float sector = 2 * std::numbers::pi_v<float> / 5;
                // With x passed first, atan2 measures the angle from straight up, so one tip
                // points upwards. The remainder brings it to within 36 degrees of the nearest tip
                // and abs mirrors the two halves: 100 degrees becomes 28.
                const float a = std::abs(std::remainder(std::atan2(x, y), sector));
                const float r = std::hypot(x, y), fx = r * std::sin(a), fy = r * std::cos(a);
                const float tipY = 0.95f, notchX = 0.42f * std::sin(sector / 2), notchY = 0.42f * std::cos(sector / 2);
                const float ex = notchX, ey = notchY - tipY, len = std::hypot(ex, ey);
                // A cross product with the edge direction, divided by the edge length, gives a
                // signed distance. The centre (0, 0) comes out at about -0.36, which is inside.
                const float outside = (fx * -ey + (fy - tipY) * ex) / len; // > 0 beyond the edge
                std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(py) * size + px) * 4];
                p[0] = p[1] = p[2] = 255;
                // Multiplying by size / 2 turns the distance into pixels, so alpha falls from 1 to
                // 0 across one pixel. A point exactly on the edge gets 0.5, stored as 127.
                p[3] = static_cast<std::uint8_t>(std::clamp(0.5f - outside * size / 2, 0.0f, 1.0f) * 255);
            }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "ratingStar";
        sprite->texture = texture;
        sprite->rect = {0, 0, size, size};
        return sprite;
    }();
    return art;
}

Image* starImage(Node* parent, const char* name, Color color) {
    Node* n = Node::create(name, parent);
    UiParts::place(n, {0, 0}, {130, 130});
    auto* image = n->addComponent<Image>();
    image->setSprite(starArt());
    image->setColor(color);
    return image;
}

// Builds the unlit star as the button itself and lays the lit star over it as a child. The index
// must stay within m_StarsArray; positions assume five stars.
UIEvaluateStarsButton* star(Node* row, int i) {
    const std::string name = "star" + std::to_string(i + 1);
    Node* n = &starImage(row, name.c_str(), Palette::disabled)->node();
    // Replaces the centred placement from starImage. Five stars land at -300, -150, 0, 150 and
    // 300, symmetric about the row's middle.
    UiParts::place(n, {-300 + 150.0f * static_cast<float>(i), 0}, {130, 130});
    auto* s = n->addComponent<UIEvaluateStarsButton>();
    s->m_Rect = n->getComponent<RectTransform>();
    s->m_StarsButton = n->addComponent<Button>();
    Image* lit = starImage(n, "StarsMask", Palette::gold);
    // The lit star covers the whole button, so it must let presses through to it.
    lit->setRaycastTarget(false);
    s->m_StarsMask = &lit->node();
    return s;
}

// Returns the text's node, not the text, because the panel switches whole hints on and off. The
// empty award line is a child, so it goes with its hint.
Node* hint(Node* parent, const char* name, int textId, float y = 0) {
    Text* t = DialogParts::body(parent, name, textId, {0, y}, {780, 120}, 40);
    UiParts::label(&t->node(), "awardText", "", {0, -70}, {600, 50}, 34)->setColor(Palette::goldText);
    return &t->node();
}

void buildScore(Node* card, UIEvaluatePanel* panel) {
    Node* score = Node::create("scorePanel", card);
    UiParts::stretch(score);
    DialogParts::title(score, "titleTxt", kTitle, 330);
    Node* row = Node::create("stars", score);
    UiParts::place(row, {0, 170}, {760, 140});
    for (int i = 0; i < 5; ++i) panel->m_StarsArray[i] = star(row, i);
    // Before a star is picked the buttons' row is empty: the hint sits lower,
    // between the stars and the close button.
    panel->nostarTxt = hint(score, "nostarTxt", kHint, -70);
    // These two hints share one position and would overprint each other, so at most one should be
    // active at a time. Both start hidden.
    panel->star4Txt = hint(score, "star4Txt", kSuggestHint);
    panel->star5Txt = hint(score, "star5Txt", kStoreHint);
    panel->star4Txt->setActive(false);
    panel->star5Txt->setActive(false);
    // Two 360-wide buttons centred at -200 and 200 leave a gap of 40 between them.
    panel->m_NextTimeBut = DialogParts::button(score, "nextTimeBtn", kNextTime, {-200, -200}, {360, 120}, Palette::inkSoft);
    panel->m_ContinueBut = DialogParts::button(score, "continueBtn", kClose, {200, -200}, {360, 120}, Palette::buy);
    panel->m_CloseBut = DialogParts::button(score, "closeBtn", kClose, {0, -330}, {300, 90}, Palette::disabled);
    panel->scorePanel = score;
}

void buildComment(Node* card, UIEvaluatePanel* panel) {
    Node* comment = Node::create("commentPanel", card);
    UiParts::stretch(comment);
    DialogParts::title(comment, "titleTxt", kCommentTitle, 300);
    Image* box = UiParts::panel(comment, "commentBox", {0, 40}, {760, 300}, Palette::wall, {0.5f, 0.5f}, 24);
    DialogParts::body(&box->node(), "placeholder", kCommentPlaceholder, {0, 0}, {720, 260});
    panel->commentSendBtn = DialogParts::button(comment, "commentSendBtn", kSend, {200, -260}, {360, 120}, Palette::buy);
    panel->commentCloseBtn =
        DialogParts::button(comment, "commentCloseBtn", kClose, {-200, -260}, {360, 120}, Palette::inkSoft);
    panel->commentPanel = comment;
    comment->setActive(false);
}

// The component is added before any widget exists, so it cannot rely on its fields while it is
// being created.
Node* buildEvaluatePanel(Node* parent) {
    UiParts::Dialog d = DialogParts::modal(parent, "EvaluatePanel", {900, 900});
    auto* panel = d.root->addComponent<UIEvaluatePanel>();
    buildScore(d.card, panel);
    buildComment(d.card, panel);
    return d.root;
}

} // namespace

void registerEvaluatePanelPrefab(Resources& res) {
    // Only the builder function is stored here; no node is made yet. The check lets this be called
    // again without registering the path twice.
    if (!res.hasPrefab(GameUIMgr::kEvaluatePath)) res.registerPrefab(GameUIMgr::kEvaluatePath, buildEvaluatePanel);
}

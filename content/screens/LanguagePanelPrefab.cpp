/*
 * Builds the language picker as a modal dialog and registers its builder as a prefab. When run,
 * the builder makes the title, one button per language id and the close button, then attaches
 * MyLanguageUI once those children exist. Button names carry the language id, and the same id
 * picks the caption text.
 */
#include "content/screens/LanguagePanelPrefab.h"

#include <string>

#include "content/art/Palette.h"
#include "content/screens/DialogParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameUIMgr.h"
#include "screens/MyLanguageUI.h"

using namespace engine;

namespace {

constexpr int kTitle = 1300;
constexpr int kFirstName = 1301; // each language's own name, ids 1301 to 1309
constexpr int kClose = 34;

// The chosen language's button shows a white plate under its (green) name.
void languageButton(Node* card, int id) {
    const std::string name = "Button" + std::to_string(id);
    // Three columns filled row by row: id 5 is column 2, row 1, so it lands at (270, 20), and id 8
    // at (270, -150), above the close button at y -330.
    const Vec2 pos{-270 + 270.0f * static_cast<float>(id % 3), 190 - 170.0f * static_cast<float>(id / 3)};
    Button* b = UiParts::pressable(card, name.c_str(), pos, {250, 130}, Palette::inkSoft);
    Image* tick = UiParts::panel(&b->node(), "gou", {0, 0}, {230, 110}, Palette::card, {0.5f, 0.5f}, 40);
    tick->setRaycastTarget(false);
    UiParts::label(&b->node(), "Text", DialogParts::text(kFirstName + id), {0, 0}, {220, 100}, 40)->setBold(true);
}

Node* buildLanguagePanel(Node* parent) {
    UiParts::Dialog d = DialogParts::modal(parent, "languagePanelUI", {880, 880});
    DialogParts::title(d.card, "titleTxt", kTitle, 340);
    for (int id = 0; id < MyLanguageUI::kLanguageCount; ++id) languageButton(d.card, id);
    DialogParts::button(d.card, "closeBtn", kClose, {0, -330}, {500, 120}, Palette::buy);
    d.root->addComponent<MyLanguageUI>();
    // Looks the title up by name, so it has to run after the title is built.
    DialogParts::followLanguage(d.root, d.card->find("titleTxt")->getComponent<Text>(), kTitle);
    return d.root;
}

} // namespace

void registerLanguagePanelPrefab(Resources& res) {
    if (!res.hasPrefab(GameUIMgr::kLanguagePanelPath))
        res.registerPrefab(GameUIMgr::kLanguagePanelPath, buildLanguagePanel);
}

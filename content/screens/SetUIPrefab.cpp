/*
 * Builds the settings dialog and registers its builder as a prefab. The title sits on the card,
 * while the sound toggle, the buttons and the version line go into the "Android" group. The toggle
 * takes its first state from the saved preferences and then keeps its own caption up to date.
 * SetUI is added at the end and handed both platform groups.
 */
#include "content/screens/SetUIPrefab.h"

#include "config/BuildSettings.h"
#include "content/art/Palette.h"
#include "content/screens/DialogParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/storage/Prefs.h"
#include "engine/Runtime.h"
#include "screens/GameUIMgr.h"
#include "screens/SetUI.h"

using namespace engine;

namespace {

constexpr int kTitle = 1200, kSound = 1201, kOn = 1202, kOff = 1203, kLanguage = 1204, kPrivacy = 1205,
              kRate = 1206, kClose = 34;

// A pill that reads On (green, knob right) or Off (grey, knob left).
Toggle* soundToggle(Node* parent) {
    Image* track = UiParts::panel(parent, "toggl", {230, 0}, {240, 100}, Palette::disabled, {0.5f, 0.5f}, 50);
    // The green plate covers the whole grey track, so showing or hiding this one graphic changes
    // the colour of the pill.
    Image* on = UiParts::panel(&track->node(), "Checkmark", {0, 0}, {240, 100}, Palette::buy, {0.5f, 0.5f}, 50);
    on->setRaycastTarget(false);
    Text* caption = UiParts::label(&track->node(), "Text", "", {0, 0}, {220, 90}, 40);
    caption->setBold(true);
    auto* toggle = track->node().addComponent<Toggle>();
    toggle->setCheckGraphic(on);
    // With nothing saved the default of 1 applies, so sound reads as on.
    const bool soundOn = Runtime::get().prefs().getInt("soundOpen", 1) != 0;
    // The state is set without raising onValueChanged, so the caption has to be filled separately
    // below.
    toggle->setIsOnWithoutNotify(soundOn);
    caption->setText(DialogParts::text(soundOn ? kOn : kOff));
    // This listener changes only the caption and does not write "soundOpen". The Ref guards
    // against a label that no longer exists.
    toggle->onValueChanged.addListener(
        [caption = Ref<Text>(caption)](bool isOn) {
            if (caption) caption->setText(DialogParts::text(isOn ? kOn : kOff));
        });
    return toggle;
}

Node* buildSetUI(Node* parent) {
    UiParts::Dialog d = DialogParts::modal(parent, "setUI", {880, 1160});
    DialogParts::title(d.card, "titleTxt", kTitle, 470);
    Node* group = Node::create("Android", d.card);
    UiParts::stretch(group);
    // Gets no children here; it is made so that the panel has a node for IOSObj.
    Node* ios = Node::create("IOS", d.card);
    UiParts::stretch(ios);

    Node* sound = Node::create("sound", group);
    UiParts::place(sound, {0, 300}, {720, 110});
    Text* soundLabel = UiParts::label(sound, "Text", DialogParts::text(kSound), {-150, 0}, {400, 90}, 46);
    soundLabel->setColor(Palette::ink);
    soundToggle(sound);

    const Vec2 size{640, 120};
    DialogParts::button(group, "languageBtn", kLanguage, {0, 140}, size, Palette::buy);
    DialogParts::button(group, "secretBtn", kPrivacy, {0, 0}, size, Palette::buy);
    DialogParts::button(group, "dianzhanBtn", kRate, {0, -140}, size, Palette::video);
    DialogParts::button(group, "closeBtn", kClose, {0, -300}, size, Palette::inkSoft);

    // The version line hides the developer button.
    Text* version = UiParts::label(group, "Text", std::string("Beltworks ") + BELTWORKS_VERSION, {0, -480}, {400, 60}, 30);
    version->setColor(Palette::disabledText);
    Node* cheat = Node::create("CheatBtn", &version->node());
    UiParts::stretch(cheat);
    // A fully transparent image gives the button an area to press, as large as the version label,
    // without drawing anything.
    cheat->addComponent<Image>()->setColor(Color(0, 0, 0, 0));
    cheat->addComponent<Button>();

    auto* panel = d.root->addComponent<SetUI>();
    // Both groups are set after addComponent returns, so code that runs while SetUI is being
    // created cannot use them yet.
    panel->androidObj = group;
    panel->IOSObj = ios;
    return d.root;
}

} // namespace

void registerSetUIPrefab(Resources& res) {
    if (!res.hasPrefab(GameUIMgr::kSetUIPath)) res.registerPrefab(GameUIMgr::kSetUIPath, buildSetUI);
}

/*
 * Builds the privacy consent dialog and registers its builder as a prefab. Two full-size views
 * share one card: the question, with a first and a second asking, and the data view, with its
 * buttons and a collection message. Most buttons only pass a number to SecretUI::clickBtn, while
 * two call showDataMgr or showStart directly. The panel component is created before the views,
 * because the button listeners need it, and receives its view pointers afterwards.
 */
#include "content/screens/SecretUIPrefab.h"

#include "content/art/Palette.h"
#include "content/screens/DialogParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/GameUIMgr.h"
#include "screens/SecretUI.h"

using namespace engine;

namespace {

constexpr int kTitle = 1400, kAsk = 1401, kWhat = 1402, kReAsk = 1403, kAccept = 1404, kDecline = 1405,
              kLearnMore = 1406, kQuit = 1407, kManage = 1408, kDataTitle = 1409, kCollectTitle = 1410,
              kCollect = 1411, kDelete = 1412, kBack = 1413, kClose = 34;

const Vec2 kWide{640, 110};

// The view fills its parent, so views under the same parent overlap and are told apart by which
// one is active.
Node* view(Node* parent, const char* name) {
    Node* n = Node::create(name, parent);
    UiParts::stretch(n);
    return n;
}

// A button that hands its number to the panel.
void choice(Node* parent, const char* name, int textId, Vec2 pos, Color color, int btnType, SecretUI* panel) {
    Button* b = DialogParts::button(parent, name, textId, pos, kWide, color);
    // The listener holds a Ref and tests it, so a press after the panel is gone does nothing.
    b->onClick.addListener([panel = Ref<SecretUI>(panel), btnType] {
        if (panel) panel->clickBtn(btnType);
    });
}

void buildStart(Node* card, SecretUI* panel) {
    Node* start = view(card, "startUI");
    DialogParts::title(start, "titleTxt", kTitle, 500);
    Node* ask = view(start, "askbg");
    DialogParts::body(ask, "msg1", kAsk, {0, 250}, {780, 360});
    // Takes the same place as msg1, so it starts hidden to keep the two texts from overlapping.
    DialogParts::body(ask, "msg2", kWhat, {0, 250}, {780, 360})->node().setActive(false);
    choice(ask, "agreeBtn", kAccept, {0, -20}, Palette::buy, 0, panel);
    choice(ask, "refuseBtn", kDecline, {0, -150}, Palette::inkSoft, 1, panel);
    choice(ask, "moreBtn", kLearnMore, {0, -280}, Palette::video, 8, panel);
    Button* manage = DialogParts::button(ask, "manageBtn", kManage, {0, -410}, kWide, Palette::inkSoft);
    manage->onClick.addListener([panel = Ref<SecretUI>(panel)] {
        if (panel) panel->showDataMgr();
    });
    Node* reAsk = view(start, "reAskbg");
    DialogParts::body(reAsk, "msg", kReAsk, {0, 250}, {780, 360});
    // Shares its name and caption with the first asking's accept button, but sends 2 instead of 0,
    // which lets the panel tell the two answers apart.
    choice(reAsk, "agreeBtn", kAccept, {0, -20}, Palette::buy, 2, panel);
    choice(reAsk, "quitBtn", kQuit, {0, -150}, Palette::badge, 3, panel);
}

void buildDataMgr(Node* card, SecretUI* panel) {
    Node* data = view(card, "dataMgrUI");
    DialogParts::title(data, "titleTxt", kDataTitle, 500);
    choice(data, "closeBtn", kClose, {0, -520}, Palette::inkSoft, 7, panel);
    Node* buttons = view(data, "btnbg");
    choice(buttons, "collectBtn", kCollectTitle, {0, 200}, Palette::buy, 5, panel);
    choice(buttons, "deleteBtn", kDelete, {0, 60}, Palette::badge, 4, panel);
    Button* back = DialogParts::button(buttons, "backBtn", kBack, {0, -80}, kWide, Palette::inkSoft);
    // Back to the question, still waiting for the same answer.
    back->onClick.addListener([panel = Ref<SecretUI>(panel)] {
        // thisAtion is read when the button is pressed, not when it is built, so the question gets
        // the value the panel holds at that moment.
        if (panel) panel->showStart(panel->thisAtion);
    });
    Node* collect = view(data, "collectMsg");
    DialogParts::body(collect, "msg", kCollect, {0, 220}, {780, 400});
    choice(collect, "quitBtn", kQuit, {0, -60}, Palette::badge, 6, panel);
    choice(collect, "okBtn", kClose, {0, -190}, Palette::buy, 9, panel);
}

Node* buildSecretUI(Node* parent) {
    UiParts::Dialog d = DialogParts::modal(parent, "secretUI", {900, 1200});
    // Has to come before the two build calls, which capture the panel in their listeners.
    auto* panel = d.root->addComponent<SecretUI>();
    buildStart(d.card, panel);
    buildDataMgr(d.card, panel);
    // The panel looks its views up when created; they exist only now.
    panel->startUI = d.card->find("startUI");
    panel->dataMgrUI = d.card->find("dataMgrUI");
    // Hidden only after the lookups above. Its children btnbg and collectMsg keep their own active
    // state and are merely covered by this one.
    panel->dataMgrUI->setActive(false);
    // The dialog opens on the first asking; left active, the second would lie over it at the same
    // positions.
    d.card->find("startUI/reAskbg")->setActive(false);
    return d.root;
}

} // namespace

void registerSecretUIPrefab(Resources& res) {
    // A builder that is already registered under this path is kept, so a repeated call changes
    // nothing.
    if (!res.hasPrefab(GameUIMgr::kSecretPath)) res.registerPrefab(GameUIMgr::kSecretPath, buildSecretUI);
}

/*
 * Wires the language buttons when the panel wakes, then applies a language at once: the one
 * GameDataMgr holds, or on a first launch one mapped from the device. Both this start and a button
 * press go through onClickBtn, which moves the tick, saves the id and fires languageEvent. The
 * panel also listens to that event to retranslate its close button, and drops the subscription
 * before it goes.
 */
#include "screens/MyLanguageUI.h"

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ButtonClick.h"

using engine::Node;

namespace {

constexpr const char* kKey = "languageID";
const engine::Color kChosen(0.258f, 0.439f, 0.196f, 1);

// The panel's widgets sit on its card, wherever the template put it.
Node* descendant(const Node& root, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins, so a repeated name resolves to the earliest node.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Node* child = root.child(i);
        if (child->name() == name) return child;
        if (Node* deeper = descendant(*child, name)) return deeper;
    }
    return nullptr;
}

engine::Text* labelOf(Node* button) {
    Node* text = button ? button->find("Text") : nullptr;
    return text ? text->getComponent<engine::Text>() : nullptr;
}

} // namespace

void MyLanguageUI::awake() {
    languageNameValue = {{"ChineseSimplified", 0}, {"ChineseTraditional", 0}, {"Chinese", 0}, {"English", 1},
                         {"Japanese", 2},          {"Korean", 3},             {"German", 4},  {"French", 5},
                         {"Dutch", 6},             {"Arabic", 7},             {"Russian", 8}};
    bindButtons();
    firstStep();
}

void MyLanguageUI::bindButtons() {
    for (int i = 0; i < kLanguageCount; ++i) {
        Node* button = descendant(node(), "Button" + std::to_string(i));
        if (!button) continue;
        if (Node* tick = button->find("gou")) tick->setActive(false);
        auto* press = button->getComponent<engine::Button>();
        // The id is the digit after "Button" in the button's name.
        const int id = button->name()[6] - '0';
        // Only one character of the name is read, so "Button7" gives 7 and ids must stay between 0
        // and 9.
        if (press)
            press->onClick.addListener([this, id] {
                playButtonClick();
                onClickBtn(id);
            });
    }
    if (Node* close = descendant(node(), "closeBtn"))
        if (auto* press = close->getComponent<engine::Button>())
            press->onClick.addListener([this] {
                stopListening();
                playButtonClick();
                node().destroy();
            });
}

int MyLanguageUI::languageFor(const std::string& deviceLanguage) const {
    const auto it = languageNameValue.find(deviceLanguage);
    return it != languageNameValue.end() ? it->second : kFallbackLanguage;
}

// The first launch has no stored language: the device's is chosen (and stored).
void MyLanguageUI::firstStep() {
    engine::Runtime& rt = engine::Runtime::get();
    GameDataMgr* data = GameDataMgr::getInst();
    int id = data ? data->languageID() : kFallbackLanguage;
    // -1 stands for nothing stored. A device reporting Japanese then gets 2; a name absent from
    // the map, such as Spanish, gets 1.
    if (rt.prefs().getInt(kKey, -1) == -1) {
        id = languageFor(rt.device().language());
        if (data && !languageNameValue.contains(rt.device().language())) data->setLanguageID(kFallbackLanguage);
    }
    // Runs before the subscription below, so the panel's own listener misses this event; the
    // direct updateLanguage call sets the close label instead.
    onClickBtn(id);
    if (GameMgr* game = GameMgr::getInst())
        listening_ = game->languageEvent.add([this](const std::string& s) { updateLanguage(s); });
    updateLanguage("");
}

void MyLanguageUI::onClickBtn(int id) {
    for (int i = 0; i < kLanguageCount; ++i) {
        Node* button = descendant(node(), "Button" + std::to_string(i));
        if (!button) continue;
        if (Node* tick = button->find("gou")) tick->setActive(i == id);
        if (engine::Text* label = labelOf(button)) label->setColor(i == id ? kChosen : engine::Color::white());
    }
    engine::Runtime::get().prefs().setInt(kKey, id);
    // The new id has to be in GameDataMgr before the event fires, because listeners such as
    // LanguageTxt read it from there and ignore the event's string.
    if (GameDataMgr* data = GameDataMgr::getInst()) data->setLanguageID(id);
    if (GameMgr* game = GameMgr::getInst(); game && !game->languageEvent.empty()) game->languageEvent.invoke("");
}

void MyLanguageUI::updateLanguage(const std::string& /*str*/) {
    if (engine::Text* label = labelOf(descendant(node(), "closeBtn")))
        if (const GameDataMgr* data = GameDataMgr::getInst()) data->setLanguageTxt(label, kCloseText);
}

void MyLanguageUI::stopListening() {
    if (GameMgr* game = GameMgr::getInst(); game && listening_) game->languageEvent.remove(listening_);
    // Zeroed so that the second call, from onDestroy after the close button, removes nothing.
    listening_ = 0;
}

void MyLanguageUI::onDestroy() {
    stopListening();
    BaseUI::onDestroy();
}

/*
 * Turns the live node tree into a flat JSON array. dumpUi walks the persistent scene and then the
 * active one; walk goes depth first, parent before children, and appends a row for each active
 * node that widgetType can name.
 */
#include "driver/UiDump.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace driver {

namespace {

using engine::Node;

// The most telling widget on the node names its type.
const char* widgetType(const Node& n) {
    // The first match wins, so the order matters: a node with both a Button and an Image is
    // reported as a Button, and a bare Rect is the last resort.
    if (n.getComponent<engine::Button>()) return "Button";
    if (n.getComponent<engine::Toggle>()) return "Toggle";
    if (n.getComponent<engine::ScrollRect>()) return "ScrollRect";
    if (n.getComponent<engine::Text>()) return "Text";
    if (n.getComponent<engine::Image>()) return "Image";
    if (n.getComponent<engine::Canvas>()) return "Canvas";
    if (n.getComponent<engine::RectTransform>()) return "Rect";
    return nullptr;
}

nlohmann::json describe(const Node& n, const char* type) {
    // `type` must not be null; walk checks that first. The keys added below appear only when the
    // node has the matching component.
    nlohmann::json row = {{"path", n.path()}, {"type", type}, {"active", n.activeInHierarchy()}};
    if (auto* text = n.getComponent<engine::Text>()) {
        row["text"] = text->text();
        // Only a label that does not fit even at its smallest size is reported.
        if (text->overflows()) row["overflow"] = true;
    }
    if (auto* selectable = n.getComponent<engine::Selectable>()) row["interactable"] = selectable->interactable();
    if (auto* toggle = n.getComponent<engine::Toggle>()) row["on"] = toggle->isOn();
    if (auto* image = n.getComponent<engine::Image>(); image && image->type() == engine::Image::Type::Filled)
        row["fill"] = image->fillAmount();
    return row;
}

void walk(const Node& n, nlohmann::json& out) {
    // An inactive node hides its whole subtree.
    if (!n.activeInHierarchy()) return;
    // A node without a widget type adds no row, yet its children are still visited.
    if (const char* type = widgetType(n)) out.push_back(describe(n, type));
    for (std::size_t i = 0; i < n.childCount(); ++i) walk(*n.child(i), out);
}

} // namespace

nlohmann::json dumpUi(engine::Runtime& runtime) {
    nlohmann::json out = nlohmann::json::array();
    for (engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()})
        for (Node* root : scene->rootNodes()) walk(*root, out);
    return out;
}

} // namespace driver

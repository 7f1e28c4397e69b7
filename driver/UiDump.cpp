/*
 * Walks the active nodes of the persistent and the active scene and writes a flat row for each
 * node that carries a known UI component. The draw list is collected first, because the walk uses
 * it to tell whether something unrelated lies over a widget's centre. Rows own their strings and
 * values, so they can be kept while the runtime runs on, but they describe only the moment of the
 * dump. The JSON functions are a thin layer over the same rows.
 */
#include "driver/UiDump.h"

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCollector.h"
#include "engine/ui/UiDrawItem.h"

namespace driver {

namespace {

using engine::Node;

// The most telling widget on the node names its type.
const char* widgetType(const Node& n) {
    // The order is the priority: a node with both a Button and an Image is a Button. Null means no
    // row, though the walk still goes on to the children.
    if (n.getComponent<engine::Button>()) return "Button";
    if (n.getComponent<engine::Toggle>()) return "Toggle";
    if (n.getComponent<engine::ScrollRect>()) return "ScrollRect";
    if (n.getComponent<engine::Text>()) return "Text";
    if (n.getComponent<engine::Image>()) return "Image";
    if (n.getComponent<engine::Canvas>()) return "Canvas";
    if (n.getComponent<engine::RectTransform>()) return "Rect";
    return nullptr;
}

Widget describe(const Node& n, const char* type) {
    // The type does not limit the other fields: each is filled from its own component, so a button
    // that also carries a Text gets its text as well.
    Widget w{.path = n.path(), .type = type, .rect = engine::EventSystem::screenRectOf(n)};
    if (auto* text = n.getComponent<engine::Text>()) {
        w.text = text->text();
        w.overflow = text->overflows();
    }
    if (auto* selectable = n.getComponent<engine::Selectable>()) w.interactable = selectable->interactable();
    if (auto* toggle = n.getComponent<engine::Toggle>()) w.on = toggle->isOn();
    if (auto* image = n.getComponent<engine::Image>(); image && image->type() == engine::Image::Type::Filled)
        w.fill = image->fillAmount();
    return w;
}

// True for the same node or when one is an ancestor of the other, so both chains are climbed. A
// button and its label are related, two siblings in a panel are not.
bool related(const Node* a, const Node* b) {
    for (const Node* n = a; n; n = n->parent())
        if (n == b) return true;
    for (const Node* n = b; n; n = n->parent())
        if (n == a) return true;
    return false;
}

// What the player's eye meets at a point: the topmost graphic that takes touches there.
const Node* topmostAt(const std::vector<engine::UiDrawItem>& drawn, engine::Vec2 at) {
    // Goes from the back because later items are drawn over earlier ones; graphics that take no
    // touches are looked through.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (it->graphic->raycastTarget() && it->hit(at)) return &it->graphic->node();
    return nullptr;
}

// More than a screen away: a line panel far down the floor, a dialog parked out of sight.
bool farOff(const engine::Rect& r, const engine::Rect& screen) {
    // On a screen 1000 wide, a left edge at 1500 is still near and one at 2001 is off; on the
    // other side the right edge has to be below -1000.
    return r.x > screen.width * 2 || r.x + r.width < -screen.width || r.y > screen.height * 2 || r.y + r.height < -screen.height;
}

// State shared by the recursion; the draw list has to be filled before the first visit.
struct Walk {
    const engine::Rect screen;
    const bool nearOnly;
    std::vector<engine::UiDrawItem> drawn;
    std::vector<Widget> out;

    void visit(const Node& n) {
        if (!n.activeInHierarchy()) return;
        if (const char* type = widgetType(n)) {
            Widget w = describe(n, type);
            // Leaves before the loop over the children, so the whole branch is dropped, even a
            // child whose own rectangle is near.
            if (nearOnly && farOff(w.rect, screen)) return; // nothing of it can be seen
            const engine::Vec2 c = w.rect.center();
            // A centre off the screen leaves visible at false, even if part of the widget shows.
            if (screen.contains(c)) {
                const Node* top = topmostAt(drawn, c);
                // The hit may be the widget's own label, or a panel behind a text that takes no
                // touches; neither covers it.
                w.visible = !top || related(top, &n);
            }
            out.push_back(std::move(w));
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) visit(*n.child(i));
    }
};

} // namespace

// The view points into path, so it must not outlive the widget or a change to its path.
std::string_view Widget::name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

std::vector<Widget> dumpWidgets(engine::Runtime& runtime, Reach reach) {
    const auto& device = runtime.device();
    Walk walk{{0, 0, float(device.screenWidth()), float(device.screenHeight())}, reach == Reach::NearScreen, {}, {}};
    engine::UiCollector::collect(runtime, walk.drawn);
    for (engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()})
        for (Node* root : scene->rootNodes()) walk.visit(*root);
    // A member of a local is not moved on return by itself; without the move the whole list would
    // be copied.
    return std::move(walk.out);
}

nlohmann::json toJson(const Widget& w) {
    // Active is a constant because the walk skips inactive nodes.
    nlohmann::json row = {{"path", w.path}, {"type", w.type}, {"active", true}};
    if (w.text) row["text"] = *w.text;
    if (w.overflow) row["overflow"] = true;
    // This tests whether there is a value, not the value, so a greyed-out button still writes
    // false.
    if (w.interactable) row["interactable"] = *w.interactable;
    if (w.on) row["on"] = *w.on;
    if (w.fill) row["fill"] = *w.fill;
    row["rect"] = {w.rect.x, w.rect.y, w.rect.width, w.rect.height};
    row["visible"] = w.visible;
    return row;
}

nlohmann::json dumpUi(engine::Runtime& runtime) {
    // Starting from an array makes an empty dump come out as [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const Widget& w : dumpWidgets(runtime, Reach::All)) out.push_back(toJson(w));
    return out;
}

} // namespace driver

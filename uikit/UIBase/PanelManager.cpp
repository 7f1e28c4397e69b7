/*
 * Hands out the panel manager, building its canvas on first demand. instance() returns the manager
 * that awake() recorded, or creates a canvas and uses the manager found on it, adding one if there
 * is none. awake() also ensures a WindowSwitch on the same node; the open and close calls go
 * straight through that reference, so they need awake() to have run.
 */
#include "uikit/UIBase/PanelManager.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

using engine::Node;

namespace CommonWorkFlow::UIBase {

void PanelManager::awake() {
    mInstance = this;
    windowswitch = getComponent<WindowSwitch>();
    if (!windowswitch) windowswitch = node().addComponent<WindowSwitch>();
}

// A missing canvas template still gives a working manager: a bare canvas with its UI root.
Node* PanelManager::createCanvas() {
    Node* canvas = engine::Runtime::get().resources().instantiate(kCanvasPath);
    if (!canvas) {
        engine::Log::error(std::string("panel manager: no canvas template at ") + kCanvasPath + "; using a bare one");
        canvas = Node::create(kCanvasName);
        Node::create(kUIRoot, canvas);
    }
    canvas->setAsLastSibling();
    canvas->setName(kCanvasName);
    auto* ui = canvas->getComponent<engine::Canvas>();
    if (!ui) ui = canvas->addComponent<engine::Canvas>();
    ui->setRenderMode(engine::Canvas::RenderMode::ScreenSpace);
    return canvas;
}

PanelManager* PanelManager::instance() {
    if (mInstance) return mInstance.get();
    Node* canvas = createCanvas();
    PanelManager* manager = canvas->getComponent<PanelManager>();
    if (!manager) manager = canvas->addComponent<PanelManager>();
    return manager;
}

Node* PanelManager::UITransform() {
    if (!mUITransform) {
        mUITransform = node().find(kUIRoot);
        if (!mUITransform) {
            engine::Log::error("panel manager: the canvas has no UI root; panels go on the canvas itself");
            // The fallback is cached just like a found root, so later calls neither search nor log
            // again while the reference holds.
            mUITransform = &node();
        }
    }
    return mUITransform.get();
}

} // namespace CommonWorkFlow::UIBase

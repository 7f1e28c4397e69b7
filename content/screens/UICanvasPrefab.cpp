/*
 * Registers the builder of the panel manager's canvas, unless one is already registered under that
 * path. The builder makes a canvas on the panels layer, a root node for panels inside it, and then
 * adds PanelManager.
 */
#include "content/screens/UICanvasPrefab.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenLayers.h"
#include "uikit/UIBase/PanelManager.h"

using CommonWorkFlow::UIBase::PanelManager;
using engine::Node;

void registerUICanvasPrefab(engine::Resources& res) {
    if (res.hasPrefab(PanelManager::kCanvasPath)) return;
    res.registerPrefab(PanelManager::kCanvasPath, [](Node* parent) {
        Node* root = Node::create(PanelManager::kCanvasName, parent);
        auto* canvas = root->addComponent<engine::Canvas>();
        canvas->setSortingOrder(ScreenLayers::panels);
        canvas->setOverrideSorting(true);
        auto* ui = Node::create(PanelManager::kUIRoot, root)->addComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size make the root fill the canvas at any
        // resolution.
        ui->setAnchors({0, 0}, {1, 1});
        ui->setSizeDelta({0, 0});
        root->addComponent<PanelManager>();
        return root;
    });
}

/*
 * Gives a dialog's root a Canvas of its own that overrides sorting and draws at kOrder, 60.
 */
#include "content/screens/DialogLayer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace DialogLayer {

void raise(engine::Node* dialogRoot) {
    auto* canvas = dialogRoot->addComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kOrder);
}

} // namespace DialogLayer

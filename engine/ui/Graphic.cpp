/*
 * Makes sure a graphic's node has a RectTransform, adding one at awake or on request if missing.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
    if (auto* rt = getComponent<RectTransform>()) return *rt;
    return *node().addComponent<RectTransform>();
}

} // namespace engine

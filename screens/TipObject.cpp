/*
 * Records the anchored position at awake, so a later reset can undo a layout's moving and hiding.
 */
#include "screens/TipObject.h"

#include "engine/ui/RectTransform.h"

void TipObject::awake() {
    rectTransform = getComponent<engine::RectTransform>();
    if (rectTransform) oriPos = rectTransform->anchoredPosition();
}

void TipObject::reset() {
    if (rectTransform) rectTransform->setAnchoredPosition(oriPos);
    node().setActive(true);
}

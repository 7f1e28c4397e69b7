/*
 * Switches the star's mask on or off, skipping an unset one.
 */
#include "screens/UIEvaluateStarsButton.h"

#include "engine/scene/Node.h"

void UIEvaluateStarsButton::light(bool on) {
    if (m_StarsMask) m_StarsMask->setActive(on);
}

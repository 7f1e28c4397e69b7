/*
 * Applies the shared enabled or greyed look to buttons and images, skipping whatever part a button
 * lacks.
 */
#include "floor/PanelLook.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uikit/util/ImageGrey.h"

namespace PanelLook {

void setGrey(engine::Image* image, bool grey) {
    if (!image) return;
    if (grey) CommonWorkFlow::ImageGrey::OnImageGrey(image);
    else image->setMaterial(nullptr);
}

void setLive(engine::Button* button, bool live, engine::Color on, engine::Color off) {
    if (!button) return;
    button->setInteractable(live);
    engine::Node& n = button->node();
    if (engine::Node* t = n.find("Text"))
        if (auto* text = t->getComponent<engine::Text>()) text->setColor(live ? on : off);
    // An "icon" without an Image passes null, which setGrey() skips.
    if (engine::Node* icon = n.find("icon")) setGrey(icon->getComponent<engine::Image>(), !live);
}

} // namespace PanelLook

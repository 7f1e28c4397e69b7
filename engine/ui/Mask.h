#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips everything below its node to the node's rectangle (its screen-aligned
// bounds), for drawing and for hit testing alike. The node's own graphic is
// drawn unless hidden, and is not clipped by this mask.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

private:
    bool showMaskGraphic_ = true;
};

// The rectangle-only mask: the same clipping, named for the common case.
using RectMask2D = Mask;

} // namespace engine

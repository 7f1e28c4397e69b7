/*
 * Builds a text label under its node and shows the average frame rate over the last finished
 * interval, measured in unscaled time.
 */
#include "screens/ShowFrame.h"

#include <cstdio>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
float realTime() { return static_cast<float>(engine::Runtime::get().time().unscaledTime()); }
} // namespace

void ShowFrame::awake() {
    engine::Node* n = engine::Node::create("FPS", &node());
    auto* rect = n->addComponent<engine::RectTransform>();
    // Its top-left corner 100 units in from the right edge and 50 up from the bottom.
    rect->setAnchors({1, 0}, {1, 0});
    rect->setPivot({0, 1});
    rect->setSizeDelta({kBoxSize, kBoxSize});
    rect->setAnchoredPosition({-kBoxSize, kBoxSize / 2});
    label_ = n->addComponent<engine::Text>();
    label_->setFontSize(26);
    label_->setWrap(false);
    label_->setAlignment(engine::HAlign::Left, engine::VAlign::Top);
    label_->setOutline(engine::Color(0, 0, 0, 1), 2);
    label_->setRaycastTarget(false);
}

// The first interval is counted from here, so time before the counter began does not dilute the
// first rate.
void ShowFrame::start() { m_LastUpdateShowTime = realTime(); }

void ShowFrame::update() {
    ++m_FrameUpdate;
    const float now = realTime();
    if (now - m_LastUpdateShowTime >= m_UpdateShowDeltaTime) {
        // Dividing by the time actually elapsed, not the nominal interval, keeps the average right
        // when a frame overshoots: 30 frames in 0.6 seconds give 50.
        m_FPS = static_cast<float>(m_FrameUpdate) / (now - m_LastUpdateShowTime);
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
    draw();
}

void ShowFrame::draw() {
    if (!label_) return;
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f", m_FPS);
    label_->setText(text);
}

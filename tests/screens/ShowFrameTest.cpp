/*
 * Runs the frame-rate counter in a headless runtime for 120 frames, then checks both the measured
 * number and the text made from it.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/ShowFrame.h"

namespace {

TEST(ShowFrameTest, CountsTheFramesOfEachMeasure) {
    engine::Runtime rt;
    engine::Node* canvas = engine::Node::create("canvas");
    canvas->addComponent<engine::Canvas>();
    auto* fps = engine::Node::create("ShowFrame", canvas)->addComponent<ShowFrame>();
    rt.frames(120);
    // Headless frames are exactly 1/60 s; each measure spans at least 0.01 s.
    EXPECT_NEAR(fps->m_FPS, 60, 0.5);
    // The label is found as a child named FPS, which the test does not create itself.
    EXPECT_EQ(canvas->find("ShowFrame/FPS")->getComponent<engine::Text>()->text(), "FPS: 60.0");
}

} // namespace

/*
 * Pins down how a camera maps world units to screen pixels and back, and which camera counts as
 * the main one. Each test starts its own Runtime before it makes cameras, so none can be left over
 * from another test.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(CameraTest, WorldAndScreenPointsRoundTrip) {
    Runtime rt;
    Camera* cam = camera({3, -2}, 4); // 1920 / 8 = 240 pixels per unit
    cam->setViewport({0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 240);
    // The viewport starts at 0.5 * 1080 = 540 and is 540 wide, so its middle is 540 + 270 = 810.
    const Vec2 centre = cam->worldToScreenPoint({3, -2});
    EXPECT_FLOAT_EQ(centre.x, 810) << "the middle of the right half";
    EXPECT_FLOAT_EQ(centre.y, 960);
    for (Vec2 w : {Vec2{0, 0}, Vec2{3.5f, 1.25f}, Vec2{-10, 7}}) {
        const Vec2 back = cam->screenToWorldPoint(cam->worldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    const Rect view = cam->worldViewRect();
    EXPECT_NEAR(view.height, 8, 1e-4f);
    EXPECT_NEAR(view.width, 540.0f / 240, 1e-4f);
    cam->setOrthographicSize(0);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4) << "a zero size is refused";
}

TEST(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = camera();
    Camera* second = camera();
    EXPECT_EQ(Camera::main(), first);
    second->setMainTagged(true);
    EXPECT_EQ(Camera::main(), second);
    second->node().setActive(false);
    EXPECT_EQ(Camera::main(), first);
    // The second camera's node is still inactive, so disabling the first leaves none to pick.
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace

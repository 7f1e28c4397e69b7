/*
 * Checks how screen shape is classified and how interface components adapt to the result. A table
 * drives the static functions with explicit sizes; the fixture tests instead set the device's
 * screen size, create the DeviceUtil instance and then add the component under test. That order
 * matters, because the instance classifies the screen once, when it is created. Some components
 * act as soon as they are added, while the background scaler waits for its first frame.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "uikit/screen/BgScaleAdp.h"
#include "uikit/screen/DeviceUtil.h"
#include "uikit/screen/UICanvasAdptiveCom.h"
#include "uikit/screen/UguiAdp.h"

using namespace CommonWorkFlow;

namespace {

struct ScreenCase {
    int width, height;
    ScreenType type;
    bool special2k;
    // Width over height, relative to 9:16. For 1536x2048 that is 0.75 / 0.5625 = 1.3333.
    float scale;
};

TEST(DeviceUtilTest, ClassifiesScreensByTheirShape) {
    // Neighbouring rows pin the limits: a height of 1.7 times the width is still standard and
    // 1.699 is a tablet, while the special band ends between heights 2338 and 2340 at width 1080.
    const ScreenCase cases[] = {
        {1080, 1920, ScreenType::Screen_Standard, false, 1.0f},
        {1080, 2160, ScreenType::Screen_2k, true, 0.8888889f},
        {1536, 2048, ScreenType::Screen_Pad, false, 1.3333334f},
        {1000, 1700, ScreenType::Screen_Standard, false, 1.0457516f}, // exactly 17:10: standard
        {1000, 1699, ScreenType::Screen_Pad, false, 1.0463672f},
        {1080, 2338, ScreenType::Screen_2k, true, 0.82121557f},
        {1080, 2340, ScreenType::Screen_2k, false, 0.82051283f}, // 19.5:9 is past the special band
        {1080, 3240, ScreenType::Screen_2k, false, 0.5925926f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(DeviceUtil::classify(c.width, c.height), c.type);
        EXPECT_EQ(DeviceUtil::isSpecialScreen_2k(c.width, c.height), c.special2k);
        EXPECT_NEAR(DeviceUtil::getScreenScale(c.width, c.height), c.scale, 1e-6f);
    }
    EXPECT_EQ(DeviceUtil::classify(0, 1920), ScreenType::Screen_Standard); // a broken size falls back
}

class DeviceScreenAdaptationTest : public ::testing::Test {
protected:
    // Declared in the fixture so that the engine is running before a test body creates its first
    // node.
    engine::Runtime rt;

    // Sets the size before creating the component, which reads it on creation. Each call adds a
    // fresh instance, so loops can move from one screen to the next; the fixture only borrows the
    // pointer.
    void screen(int width, int height) {
        rt.device().setScreenSize(width, height);
        util = engine::Node::create("DeviceUtil")->addComponent<DeviceUtil>();
    }
    DeviceUtil* util = nullptr;
};

TEST_F(DeviceScreenAdaptationTest, TheInstanceClassifiesTheDeviceScreenOnceWhenCreated) {
    screen(1080, 2160);
    EXPECT_EQ(DeviceUtil::getInst(), util);
    EXPECT_EQ(util->curScreenType, ScreenType::Screen_2k);
    EXPECT_TRUE(util->isSpecialScreen_2k());
    rt.device().setScreenSize(1536, 2048);
    EXPECT_EQ(DeviceUtil::screenType(), ScreenType::Screen_2k); // fixed for the run
    EXPECT_NEAR(util->getScreenScale(), 1.3333334f, 1e-6f);      // the live screen
    util->node().destroy();
    // Destruction is deferred, so a frame has to pass before the instance is gone. Without an
    // instance the static query classifies the live screen, by now 1536x2048 and therefore a
    // tablet.
    rt.frames(1);
    EXPECT_EQ(DeviceUtil::getInst(), nullptr);
    EXPECT_EQ(DeviceUtil::screenType(), ScreenType::Screen_Pad);
}

TEST_F(DeviceScreenAdaptationTest, CanvasMatchesHeightOnlyOnTablets) {
    for (auto [w, h, match] : {std::tuple{1536, 2048, 1.0f}, {1080, 1920, 0.5f}, {1080, 2160, 0.5f}}) {
        screen(w, h);
        engine::Node* n = engine::Node::create("canvas");
        auto* canvas = n->addComponent<engine::Canvas>();
        // The canvas has to be on the node already, since no frame runs between adding the adapter
        // and checking its effect.
        n->addComponent<UICanvasAdptiveCom>();
        EXPECT_EQ(canvas->matchWidthOrHeight(), match) << w << "x" << h;
    }
}

TEST_F(DeviceScreenAdaptationTest, SetCameraSizesTheMainCamera) {
    screen(1080, 1920);
    auto* camera = engine::Node::create("Main Camera")->addComponent<engine::Camera>();
    // The adapter is handed only a size, so it has to reach the camera through its main tag.
    camera->setMainTagged(true);
    auto* adapter = engine::Node::create("canvas")->addComponent<UICanvasAdptiveCom>();
    adapter->SetCamera(7.5f);
    EXPECT_EQ(camera->orthographicSize(), 7.5f);
}

TEST_F(DeviceScreenAdaptationTest, TabletColumnIsCentredFullHeightAnd1080Wide) {
    screen(1536, 2048);
    engine::Node* canvas = engine::Node::create("canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node* panel = engine::Node::create("panel", canvas);
    auto* rect = panel->addComponent<engine::RectTransform>();
    // Anchors and pivot start away from the expected values, so each check below proves a change.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setPivot({0, 1});
    panel->addComponent<UguiAdp>();
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(rect->pivot(), engine::Vec2(0.5f, 0.5f));
    // With both horizontal anchors at 0.5 the width no longer depends on the parent, so it is
    // exactly the column's own 1080.
    EXPECT_FLOAT_EQ(rect->size().x, 1080);
}

TEST_F(DeviceScreenAdaptationTest, TabletColumnLeavesOtherScreensAlone) {
    screen(1080, 1920);
    engine::Node* panel = engine::Node::create("panel");
    auto* rect = panel->addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    panel->addComponent<UguiAdp>();
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0, 0));
}

TEST_F(DeviceScreenAdaptationTest, BackgroundGrowsByTheWholeNumberRatioOnTallScreens) {
    // 2160/1080 is 2 and 2340/1080 is 2.17, which counts as 2 as well, so both tall screens share
    // one factor, about 2 / 1.777.
    for (auto [w, h, factor] : {std::tuple{1080, 2160, 1.1254924f}, {1080, 2340, 1.1254924f}, {1080, 1920, 1.0f}}) {
        screen(w, h);
        engine::Node* bg = engine::Node::create("bg");
        // Unequal starting scales show that the factor multiplies what the node already has: 2
        // becomes about 2.251 and 3 about 3.376.
        bg->setLocalScale({2, 3, 1});
        bg->addComponent<BgScaleAdp>();
        EXPECT_EQ(bg->localScale().x, 2); // not before its first frame
        rt.frames(1);
        EXPECT_NEAR(bg->localScale().x, 2 * factor, 1e-5f) << w << "x" << h;
        EXPECT_NEAR(bg->localScale().y, 3 * factor, 1e-5f);
        rt.frames(1);
        EXPECT_NEAR(bg->localScale().x, 2 * factor, 1e-5f); // once only
    }
}

} // namespace

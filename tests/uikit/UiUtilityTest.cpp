/*
 * Checks small UI helpers against a live engine Runtime: a test builds nodes and components, calls
 * a helper, then reads the engine state back. Time-dependent helpers are stepped with rt.frames,
 * and the expected values count 60 frames to a second, so no test waits on a real clock. The base
 * fixture supplies the runtime and one node, and a derived fixture adds an animator with a
 * scripted clip whose time can be read from the node's x. Where a duration must have fully passed,
 * the tests run one frame more than the exact count to absorb float rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/color/HexColor.h"
#include "uikit/util/AnimatorHelper.h"
#include "uikit/util/Animator_Effect_hide.h"
#include "uikit/util/AutoHide.h"
#include "uikit/util/ImageGrey.h"
#include "uikit/util/ShakeCamera.h"
#include "uikit/util/TransformExtension.h"

using namespace CommonWorkFlow;
using engine::Node;
using engine::Vec3;

namespace {

class UiUtilityTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime exists before Node::create runs
    // for the next member. Keep rt first.
    engine::Runtime rt;
    Node* node = Node::create("n");
};

TEST_F(UiUtilityTest, NodeShortcutsChangeOneComponent) {
    Node* parent = Node::create("parent");
    parent->setLocalPosition({10, 20, 0});
    node->setParent(parent, false);
    node->setLocalPosition({1, 2, 3});
    node->setLocalScale({2, 3, 4});

    TransformExtension::SetLocalPosY(node, 5);
    EXPECT_EQ(node->localPosition(), Vec3(1, 5, 3));
    // The parent stands at x 10, so world x 0 comes out as local x 0 - 10 = -10, while y and z
    // keep their values.
    TransformExtension::SetWorldPosX(node, 0);
    EXPECT_EQ(node->localPosition(), Vec3(-10, 5, 3));
    // The single value goes to x and y only; z stays at the 4 set above.
    TransformExtension::SetLocalScale(node, 7);
    EXPECT_EQ(node->localScale(), Vec3(7, 7, 4));
    TransformExtension::SetLocalScaleX(node, 1);
    EXPECT_EQ(node->localScale(), Vec3(1, 7, 4));
    TransformExtension::ReSet(node);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    TransformExtension::SetLocalPosZ(nullptr, 1); // ignored
}

TEST_F(UiUtilityTest, SetParentExLeavesTheSameParentAlone) {
    Node* a = Node::create("a");
    Node* b = Node::create("b");
    a->setLocalPosition({5, 0, 0});
    node->setParent(a, false);
    node->setLocalPosition({1, 1, 0});
    TransformExtension::SetParentEx(node, a, true);
    EXPECT_EQ(node->localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(node->parent(), a);
    // Node a is at x 5 and the node at local (1, 1), which is world (6, 1). Node b sits at the
    // origin, so the same world place reads as local (6, 1).
    TransformExtension::SetParentEx(node, b, true); // world placement kept
    EXPECT_EQ(node->parent(), b);
    EXPECT_EQ(node->localPosition(), Vec3(6, 1, 0));
}

TEST_F(UiUtilityTest, WidgetShortcuts) {
    Node* canvas = Node::create("canvas");
    canvas->addComponent<engine::Canvas>();
    node->setParent(canvas, false);
    auto* text = node->addComponent<engine::Text>();
    auto* image = Node::create("img", canvas)->addComponent<engine::Image>();
    TransformExtension::TextGray(text);
    EXPECT_EQ(HexColor::ColorToHex(text->color()), "525252FF");
    TransformExtension::TextNormal(text);
    EXPECT_EQ(HexColor::ColorToHex(text->color()), "FFE7C6FF");
    TransformExtension::SetTextEnable(text, false);
    TransformExtension::SetImageEnable(image, false);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(image->enabled());
    TransformExtension::SetActiveEx(image, false);
    EXPECT_FALSE(image->node().activeSelf());
    TransformExtension::SetActiveEx(&image->node(), true);
    EXPECT_TRUE(image->node().activeSelf());

    engine::RectTransform& rect = image->rectTransform();
    TransformExtension::SetRectPosX(&rect, 40);
    TransformExtension::SetRectSizeY(&rect, 30);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(40, 0));
    // The width of 100 was never set here: it is what the rect already had, which shows that only
    // the height changed.
    EXPECT_EQ(rect.sizeDelta(), engine::Vec2(100, 30));
}

TEST_F(UiUtilityTest, GreyMaterialsAreSharedAndNoneRestoresTheLook) {
    Node* canvas = Node::create("canvas");
    canvas->addComponent<engine::Canvas>();
    auto* first = Node::create("a", canvas)->addComponent<engine::Image>();
    auto* second = Node::create("b", canvas)->addComponent<engine::Image>();
    auto* label = Node::create("c", canvas)->addComponent<engine::Text>();
    auto* sprite = node->addComponent<engine::SpriteRenderer>();
    ImageGrey::OnImageGrey(first);
    ImageGrey::OnImageGrey(second);
    ImageGrey::OnTextGrey(label);
    ImageGrey::OnRendererGrey(sprite);
    // These compare pointers: both images must hold the same material object, not two equal ones.
    // Text has a separate shared material.
    EXPECT_EQ(first->material(), second->material());
    EXPECT_EQ(first->material(), ImageGrey::GetMaterial());
    EXPECT_EQ(sprite->material(), ImageGrey::GetMaterial());
    EXPECT_EQ(label->material(), ImageGrey::GetTextMaterial());
    EXPECT_NE(ImageGrey::GetMaterial(), ImageGrey::GetTextMaterial());
    EXPECT_EQ(ImageGrey::GetMaterial()->name(), "Sprites/ImageGrey");
    EXPECT_TRUE(first->grey());
    EXPECT_TRUE(label->grey());
    // The grey look follows from the material a widget holds. Clearing it on one image leaves the
    // shared object alone, so the second image stays grey.
    first->setMaterial(nullptr);
    EXPECT_FALSE(first->grey());
    EXPECT_TRUE(second->grey());
}

// An animator with one 1 s state "open" whose speed follows "snSpeed" and
// whose clip writes its time into the node's x; events at its end.
class AnimatorHelperTest : public UiUtilityTest {
protected:
    void SetUp() override {
        animator = node->addComponent<engine::Animator>();
        engine::AnimationClip clip;
        clip.name = "open";
        clip.length = 1;
        // The clip's rate is taken from this animator parameter, so the helper can run it forward,
        // hold it or run it backward without switching states. It starts at 0, which holds the
        // clip still.
        clip.speedParameter = AnimatorHelper::kSpeedParameter;
        clip.sample = [](Node& n, float t) { n.setLocalPosition({t, 0, 0}); };
        // The event names are how the clip reaches the helper: this one ends up in
        // OnAnimationFinish, and AnimationFunc1 below in AnimationFunc_1.
        clip.addEvent(1, "OnAnimationClipFinish");
        clip.addEvent(0.5f, "AnimationFunc1");
        animator->addClip(clip);
        helper = node->addComponent<AnimatorHelper>();
        helper->manimationName = "open";
    }
    // Because the clip writes its time into x, this reads the playback position in seconds.
    float x() const { return node->localPosition().x; }
    engine::Animator* animator = nullptr;
    AnimatorHelper* helper = nullptr;
};

TEST_F(AnimatorHelperTest, SpeedParameterDrivesForwardBackAndStop) {
    EXPECT_EQ(animator->getFloat("snSpeed"), 0);
    EXPECT_EQ(helper->PlayingMode(), AnimatorHelper::mAnimationStatue::Stop);
    int finished = 0, halfway = 0;
    helper->OnAnimationFinish = [&] { ++finished; };
    helper->AnimationFunc_1 = [&] { ++halfway; };

    helper->AnimationPlay();
    EXPECT_EQ(helper->animaStatue(), AnimatorHelper::mAnimationStatue::PlayForward);
    EXPECT_EQ(helper->CurrentClip(), animator->clip("open"));
    // 30 frames are 0.5 s, which brings x to 0.5 and lands on the halfway event, so that event
    // must have fired exactly once.
    rt.frames(30);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    EXPECT_EQ(halfway, 1);
    helper->AnimatorStopALL();
    rt.frames(10);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    helper->AnimationPlayBack(); // from where it stands
    EXPECT_EQ(helper->PlayingMode(), AnimatorHelper::mAnimationStatue::PlayBack);
    // 15 frames backward take 0.25 s off the 0.5 s where the clip was stopped.
    rt.frames(15);
    EXPECT_NEAR(x(), 0.25f, 1e-4f);
    helper->AnimationPlay("open");
    // Play resumes from 0.25 rather than restarting: the remaining 0.75 s takes 45 frames, plus
    // one for rounding. A restart from 0 would only reach about 0.77.
    rt.frames(46);
    EXPECT_NEAR(x(), 1, 1e-4f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorHelperTest, BackToTheBeginningShowsTheFirstPoseAtOnce) {
    helper->AnimationPlay();
    rt.frames(40);
    // The clip is about 0.67 s in. No frame runs between this call and the check, so the helper
    // itself has to apply the pose at time 0 instead of leaving it to the next update.
    helper->AnimsToBeginStart();
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(helper->PlayingMode(), AnimatorHelper::mAnimationStatue::PlayBack);
    helper->AnimatorStop("open");
    rt.frames(10);
    EXPECT_EQ(x(), 0);
    helper->AnimatorHiddle();
    EXPECT_FALSE(animator->enabled());
}

TEST_F(UiUtilityTest, EffectReplaysOnEveryActivationAndHidesAtItsEnd) {
    auto* animator = node->addComponent<engine::Animator>();
    engine::AnimationClip clip;
    clip.name = "burst";
    clip.length = 0.5f;
    // The clip has no sample function, since only its closing event matters here: it is what makes
    // the effect hide the node.
    clip.addEvent(0.5f, "OnAnimatonFinish");
    animator->addClip(clip);
    animator->play("burst");
    node->addComponent<Animator_Effect_hide>();
    rt.frames(31);
    EXPECT_FALSE(node->activeSelf());
    node->setActive(true);
    // Checked before any frame runs: activation itself must rewind the animator, or the effect
    // would come back already at its end and never replay.
    EXPECT_EQ(animator->normalizedTime(), 0);
    // 15 frames are 0.25 s, half the clip, so the node must still show. The 16 after that pass the
    // 0.5 s end.
    rt.frames(15);
    EXPECT_TRUE(node->activeSelf());
    rt.frames(16);
    EXPECT_FALSE(node->activeSelf());
}

TEST_F(UiUtilityTest, DisablingTheEffectHidesItsNode) {
    auto* effect = node->addComponent<Animator_Effect_hide>();
    effect->setEnabled(false);
    EXPECT_FALSE(node->activeSelf());
}

TEST_F(UiUtilityTest, AutoHideHidesAfterItsTimeOnEveryActivation) {
    // The component is added while the node is inactive, so hideTime can be shortened from its
    // default of 4 before the activation that starts the countdown.
    node->setActive(false);
    auto* hide = node->addComponent<AutoHide>();
    EXPECT_EQ(hide->hideTime, 4);
    hide->hideTime = 0.5f;
    node->setActive(true);
    // 29 frames are about 0.48 s, just short of 0.5; two more make about 0.52 and pass it.
    rt.frames(29);
    EXPECT_TRUE(node->activeSelf());
    rt.frames(2);
    EXPECT_FALSE(node->activeSelf());
    node->setActive(true);
    rt.frames(20);
    node->setActive(false); // an early hide drops the pending one
    node->setActive(true);
    // 40 frames have run since the earlier activation, more than its 0.5 s. Had that countdown
    // survived, the node would be hidden now. The new one ends within the next 11 frames, at 31 in
    // all.
    rt.frames(20);
    EXPECT_TRUE(node->activeSelf());
    rt.frames(11);
    EXPECT_FALSE(node->activeSelf());
}

TEST_F(UiUtilityTest, ShakeJittersTheViewportForItsTimeAndIsNotExtended) {
    // A fixed seed makes the jitter the same on each run, so the check that the view moved cannot
    // fail by chance.
    rt.random().setSeed(7);
    auto* camera = node->addComponent<engine::Camera>();
    auto* shake = node->addComponent<ShakeCamera>();
    EXPECT_EQ(ShakeCamera::ins, shake);
    shake->shake(3);
    std::vector<engine::Rect> seen;
    // Six frames cover 0.1 s, half of the shake, and the viewport is recorded after each one,
    // while the jitter is still on.
    for (int i = 0; i < 6; ++i) {
        rt.frames(1);
        seen.push_back(camera->viewport());
        if (i == 3) shake->shake(0); // mid-shake: no effect on its length
    }
    bool moved = false;
    for (const engine::Rect& r : seen) {
        EXPECT_GE(r.x, -0.005f);
        EXPECT_LE(r.x, 0.01f);
        EXPECT_GE(r.y, -0.005f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_EQ(r.width, 1);
        moved = moved || r.x != 0 || r.y != 0;
    }
    EXPECT_TRUE(moved);
    rt.frames(7); // 0.2 s is 12 frames, and a 13th for float rounding
    EXPECT_FALSE(shake->isshakeCamera);
    EXPECT_EQ(camera->viewport(), (engine::Rect{0, 0, 1, 1}));
    // The countdown value must be back at its full length once the shake ends, or the next shake
    // would have no time left to run.
    EXPECT_FLOAT_EQ(shake->shakeTime, 0.2f); // ready for the next one
    rt.frames(5);
    EXPECT_EQ(camera->viewport(), (engine::Rect{0, 0, 1, 1}));
}

} // namespace

/*
 * Checks the tween components by stepping the engine frame by frame and sampling the animated
 * value. A second takes 60 frames, and a component that plays by itself begins on its first frame,
 * which is why many tests step one frame before sampling or expect an end at frame 61. Opacity is
 * tested for every play style in both directions, then completion callbacks, easing and missing
 * targets. Position, rotation and scale follow, whose later legs differ from opacity when played
 * in reverse. Tests that replace the global log sink restore it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uikit/tween/EzTweenAlpha.h"
#include "uikit/tween/EzTweenLocalPosition.h"
#include "uikit/tween/EzTweenLocalRotation.h"
#include "uikit/tween/EzTweenPosition.h"
#include "uikit/tween/EzTweenRectTranPosition.h"
#include "uikit/tween/EzTweenScale.h"
#include "uikit/tween/EzTweenSpriteAlpha.h"
#include "uikit/tween/EzTweenTextAlpha.h"

using namespace CommonWorkFlow;
using engine::Vec3;
using Style = BaseTweener::Style;

namespace {

// (frames after the play began, expected value)
using Samples = std::vector<std::pair<int, float>>;

class TweenComponentTest : public ::testing::Test {
protected:
    // Declared before the node, whose initialiser needs a running engine.
    engine::Runtime rt;
    engine::Node* node = engine::Node::create("tweened");

    // Steps frames and checks `read()` at each sample; frame 1 is the one that starts the play.
    template <class Read>
    void expectSamples(const Samples& samples, Read read) {
        int at = 0;
        for (auto [frame, expected] : samples) {
            // Sample frames count from the start of the play, so only the difference is stepped.
            // They must be in ascending order; a sample at 0 reads the value without advancing.
            rt.frames(frame - at);
            at = frame;
            EXPECT_NEAR(read(), expected, 1e-4f) << "after " << frame << " frames";
        }
    }
    engine::Image* image(float alpha) {
        auto* img = node->addComponent<engine::Image>();
        // Three different colour channels, so a fader that touches more than alpha is noticed.
        img->setColor(engine::Color(0.2f, 0.4f, 0.6f, alpha));
        return img;
    }
};

struct StyleCase {
    const char* name;
    Style style;
    bool forward;
    Samples samples;
};

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TweenStyleTest : public TweenComponentTest, public ::testing::WithParamInterface<StyleCase> {};

// An opacity from 0 to 1 over one second, played by the component itself on its first frame
// (forward) or right after it (reverse). A leg ends 60 frames after it began. The image
// starts at 0.8, where PingPong, which does not set the start first, begins.
TEST_P(TweenStyleTest, OpacityFollowsTheStyle) {
    const StyleCase& c = GetParam();
    engine::Image* img = image(0.8f);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 1, c.style);
    tween->IsStartRun = c.forward;
    // For a forward play this frame starts it. For a reverse one it lets the component start up
    // idle, and the play is then requested by hand, so in both cases sample 0 is the moment the
    // play began.
    rt.frames(1);
    if (!c.forward) tween->PlayReverse();
    EXPECT_EQ(tween->Forward, c.forward);
    expectSamples(c.samples, [&] { return img->color().a; });
    EXPECT_FLOAT_EQ(img->color().r, 0.2f); // only alpha moves
    EXPECT_FLOAT_EQ(img->color().b, 0.6f);
}

// Frame 75 of the loop is 15 frames into its second leg, hence 0.25, and frame 615 gives the same
// after ten legs, so no time is lost between them. PingPong's first leg covers only 0.8 to 1,
// giving 0.9 at frame 30; from then on each leg spans the full range, reaching 0 at multiples of
// 120.
INSTANTIATE_TEST_SUITE_P(
    Styles, TweenStyleTest,
    ::testing::Values(
        StyleCase{"OnceForward", Style::Once, true, {{0, 0}, {30, 0.5f}, {60, 1}, {120, 1}}},
        StyleCase{"OnceReverse", Style::Once, false, {{0, 1}, {15, 0.75f}, {60, 0}, {90, 0}}},
        StyleCase{"LoopRestartsFromTheStart", Style::Loop, true,
                  {{30, 0.5f}, {59, 59 / 60.0f}, {75, 0.25f}, {135, 0.25f}, {615, 0.25f}}},
        // Every leg heads for EndAlpha: a reversed loop holds it.
        StyleCase{"LoopReverseHoldsTheEndAlpha", Style::Loop, false, {{0, 1}, {30, 1}, {90, 1}, {150, 1}}},
        StyleCase{"RepeatedlyGoesThereAndBackOnce", Style::Repeatedly, true,
                  {{30, 0.5f}, {60, 1}, {90, 0.5f}, {120, 0}, {240, 0}}},
        StyleCase{"RepeatedlyReverse", Style::Repeatedly, false, {{0, 1}, {60, 0}, {120, 1}, {180, 1}}},
        StyleCase{"PingPongForever", Style::PingPong, true,
                  {{30, 0.9f}, {60, 1}, {90, 0.5f}, {120, 0}, {150, 0.5f}, {600, 0}, {630, 0.5f}, {660, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenComponentTest, PingPongStartsFromTheCurrentValue) {
    engine::Image* img = image(0.5f);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 1, Style::PingPong);
    rt.frames(1);
    EXPECT_FLOAT_EQ(img->color().a, 0.5f); // not set to the start first
    // The first leg takes the full second although it covers only half the range, so frame 30
    // reads 0.75.
    expectSamples({{30, 0.75f}, {60, 1}, {90, 0.5f}, {120, 0}, {150, 0.5f}, {180, 1}},
                  [&] { return img->color().a; });
}

TEST_F(TweenComponentTest, OnceRunsItsBoundListenersOnlyOnce) {
    image(1);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 0.5f, Style::Once);
    std::vector<std::string> ran;
    tween->OnCompleted.addListener([&] { ran.push_back("first"); });
    tween->OnCompleted.addListener([&] { ran.push_back("second"); });
    rt.frames(30);
    EXPECT_TRUE(ran.empty());
    // Half a second is 30 frames, and the play began on frame 1, so it completes on frame 31.
    rt.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    tween->PlayForward();
    rt.frames(40);
    // The second play also runs to its end, but the bound listeners do not fire again.
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TweenComponentTest, OnCompleteCanBeReplacedAndOtherStylesNeverCallIt) {
    image(1);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 0.25f, Style::Once);
    int completions = 0;
    // Assigning replaces the completion callback as a whole, unlike the listener list above.
    tween->OnComplete = [&] { ++completions; };
    // A quarter of a second is 15 frames plus the starting one, so 20 are enough to finish.
    rt.frames(20);
    EXPECT_EQ(completions, 1);
    for (Style s : {Style::Loop, Style::Repeatedly, Style::PingPong}) {
        tween->style = s;
        tween->PlayForward();
    }
    rt.frames(120);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenComponentTest, EaseStyleShapesEveryLeg) {
    engine::Image* img = image(1);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 1, Style::Repeatedly);
    tween->easeStyle = engine::Ease::InQuad;
    rt.frames(1);
    // Halfway, InQuad gives 0.5 squared = 0.25. On the way back the same curve applies to the drop
    // from 1, so it reads 1 - 0.25 = 0.75; a linear leg would give 0.5 both times.
    expectSamples({{30, 0.25f}, {90, 0.75f}}, [&] { return img->color().a; });
}

TEST_F(TweenComponentTest, StartValueCapturesTheCurrentOpacityIntoBothFields) {
    image(0.3f);
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->IsStartRun = false;
    // Reads the image at once, without a frame or a play, and fills both ends with the same value.
    tween->Reset();
    EXPECT_FLOAT_EQ(tween->StartAlpha, 0.3f);
    EXPECT_FLOAT_EQ(tween->EndAlpha, 0.3f);
    EXPECT_FLOAT_EQ(tween->GetAlpha(), 0.3f);
}

TEST_F(TweenComponentTest, ImageFaderOnATextLabelBecomesATextFader) {
    auto* label = node->addComponent<engine::Text>();
    label->setColor(engine::Color(1, 1, 1, 0));
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0, 1, 1, Style::Once);
    // Changed after SetAlpha so that the hand-over is seen to copy the field's present value.
    tween->durtion = 0.5f;
    // On this frame the image fader finds a label instead of an image, adds a text fader and
    // removes itself. The tween pointer must not be used afterwards.
    rt.frames(1);
    EXPECT_EQ(node->getComponent<EzTweenAlpha>(), nullptr);
    auto* text = node->getComponent<EzTweenTextAlpha>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->durtion, 0.5f);
    EXPECT_EQ(text->style, Style::Once);
    rt.frames(15);
    // The new fader is already playing: 15 of its 30 frames are done, so it stands at one half.
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4f);
    rt.frames(60);
    EXPECT_FLOAT_EQ(label->color().a, 1);
    EXPECT_EQ(text->text(), label);
}

TEST_F(TweenComponentTest, ImageFaderHandsOverAReverseRequestAsReverse) {
    auto* label = node->addComponent<engine::Text>();
    auto* tween = node->addComponent<EzTweenAlpha>();
    tween->SetAlpha(0.2f, 0.6f, 1, Style::Once);
    tween->IsStartRun = false;
    // Requested before the component has had a frame, so the direction has to be remembered and
    // passed on to the text fader. As IsStartRun is off, the label would not fade without it.
    tween->PlayReverse();
    // One frame to hand over and start, then 60 for the leg, which ends at StartAlpha.
    rt.frames(61);
    EXPECT_NEAR(label->color().a, 0.2f, 1e-5f);
}

TEST_F(TweenComponentTest, MissingTargetsAreHandledPerMember) {
    std::vector<std::string> errors;
    auto previous = engine::Log::setSink([&](engine::Log::Level level, std::string_view line) {
        // The view is copied into a string because it need not outlive the call.
        if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
    auto* text = node->addComponent<EzTweenTextAlpha>();
    text->SetAlpha(0.1f, 0.9f, 1, Style::Once);
    rt.frames(2);
    text->StartValue();
    // Exactly these two lines in this order: an error repeated on each frame would make the list
    // longer.
    EXPECT_EQ(errors, (std::vector<std::string>{"当前游戏对象不存在 Text 请检查",
                                                "如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置"}));
    // A failed capture leaves the configured values as they were.
    EXPECT_FLOAT_EQ(text->StartAlpha, 0.1f);
    EXPECT_FLOAT_EQ(text->EndAlpha, 0.9f);

    engine::Node* other = engine::Node::create("bare");
    auto* sprite = other->addComponent<EzTweenSpriteAlpha>();
    rt.frames(2);
    EXPECT_EQ(sprite->sprite(), nullptr);
    EXPECT_EQ(errors.size(), 2u); // the sprite fader is silent
    engine::Log::setSink(previous);
}

TEST_F(TweenComponentTest, SpriteFaderFadesItsRenderer) {
    auto* renderer = node->addComponent<engine::SpriteRenderer>();
    auto* tween = node->addComponent<EzTweenSpriteAlpha>();
    tween->SetAlpha(1, 0, 1, Style::Once);
    // One starting frame and 30 of 60 leave the fade from 1 to 0 halfway.
    rt.frames(31);
    EXPECT_NEAR(renderer->color().a, 0.5f, 1e-4f);
    EXPECT_TRUE(tween->Forward);
}

// --- vectors

struct VectorCase {
    const char* name;
    Style style;
    bool forward;
    Samples samples; // of the x component; Form.x = 0, To.x = 1
};

class VectorRuleTest : public TweenComponentTest, public ::testing::WithParamInterface<VectorCase> {
protected:
    // Sets style and start mode, lets one frame pass and then samples, as the opacity test does.
    // The caller fills in the end points first. durtion is left at its default, which the samples
    // take to be one second.
    template <class T>
    void run(T* tween, auto read) {
        const VectorCase& c = GetParam();
        tween->style = c.style;
        tween->IsStartRun = c.forward;
        rt.frames(1);
        if (!c.forward) tween->PlayReverse();
        expectSamples(c.samples, read);
    }
};

// Positions: later loop legs restart from Form and Repeatedly returns to Form, whatever the direction.
TEST_P(VectorRuleTest, LocalPosition) {
    auto* tween = node->addComponent<EzTweenLocalPosition>();
    // Both ends share y = 5, so the y check proves that the whole vector is applied and not x
    // alone.
    tween->Form = {0, 5, 0};
    tween->To = {1, 5, 0};
    run(tween, [&] { return node->localPosition().x; });
    EXPECT_FLOAT_EQ(tween->position().y, 5);
}

TEST_P(VectorRuleTest, Position) {
    auto* tween = node->addComponent<EzTweenPosition>();
    tween->Form = {0, 0, 0};
    tween->To = {1, 0, 0};
    // The node was created without a parent, so its local position equals the world position being
    // tweened.
    run(tween, [&] { return node->localPosition().x; });
}

TEST_P(VectorRuleTest, WorldRotation) {
    auto* tween = node->addComponent<EzTweenLocalRotation>();
    tween->Form = {0, 0, 0};
    tween->To = {0, 0, 90};
    // Divided by the full 90 degrees so that the samples from 0 to 1 serve rotation too.
    run(tween, [&] { return node->rotation() / 90; });
}

// In reverse the first loop leg runs from To to Form, reading 0.5 at frame 30. Later legs both
// start and end at Form, so the value stays 0. Repeatedly in reverse is likewise at Form by frame
// 60 and has nothing left to return to. PingPong begins at the node's present 0, spends its first
// leg there and only then heads for To, reaching 0.5 at frame 90.
INSTANTIATE_TEST_SUITE_P(
    Rules, VectorRuleTest,
    ::testing::Values(VectorCase{"LoopForward", Style::Loop, true, {{30, 0.5f}, {90, 0.5f}}},
                      VectorCase{"LoopReverseSettlesOnForm", Style::Loop, false, {{30, 0.5f}, {90, 0}, {150, 0}}},
                      VectorCase{"RepeatedlyForward", Style::Repeatedly, true, {{60, 1}, {90, 0.5f}, {120, 0}}},
                      VectorCase{"RepeatedlyReverseStaysOnForm", Style::Repeatedly, false,
                                 {{0, 1}, {60, 0}, {90, 0}, {120, 0}}},
                      VectorCase{"PingPongReverse", Style::PingPong, false, {{0, 0}, {30, 0}, {60, 0}, {90, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenComponentTest, ScaleReturnsToThePlaysOwnStart) {
    auto* tween = node->addComponent<EzTweenScale>();
    tween->formScale = {1, 1, 1};
    tween->toScale = {2, 2, 2};
    tween->style = Style::Repeatedly;
    tween->IsStartRun = false;
    rt.frames(1);
    tween->PlayReverse();
    // Unlike positions, scale goes back to where this play began: from 2 down to 1 at frame 60,
    // then up to 2 at 120, where it stays.
    expectSamples({{0, 2}, {60, 1}, {120, 2}, {150, 2}}, [&] { return tween->Scale().y; });
    tween->style = Style::Loop;
    tween->PlayReverse();
    // Each reversed loop leg starts again from 2, so frame 90 is halfway down once more.
    expectSamples({{30, 1.5f}, {90, 1.5f}}, [&] { return node->localScale().x; });
}

TEST_F(TweenComponentTest, RotationPlaysForwardOnlyOnce) {
    auto* tween = node->addComponent<EzTweenLocalRotation>();
    tween->Form = {0, 0, 10};
    tween->To = {0, 0, 50};
    rt.frames(61);
    EXPECT_FLOAT_EQ(node->rotation(), 50);
    // The finished tweener is still held, and a further PlayForward starts nothing: the rotation
    // set by hand stays at 0.
    ASSERT_TRUE(tween->mtweener.has_value());
    node->setRotation(0);
    tween->PlayForward();
    rt.frames(30);
    EXPECT_FLOAT_EQ(node->rotation(), 0);
    EXPECT_FLOAT_EQ(tween->rotation().z, 0);
}

TEST_F(TweenComponentTest, StartAndEndValueCaptureTheNode) {
    node->setLocalPosition({3, 4, 5});
    node->setLocalScale({2, 3, 1});
    auto* move = node->addComponent<EzTweenLocalPosition>();
    auto* scale = node->addComponent<EzTweenScale>();
    // Form and To both receive the node's present position, so a play without further edits would
    // not move it.
    move->Reset();
    scale->Reset();
    EXPECT_EQ(move->Form, Vec3(3, 4, 5));
    EXPECT_EQ(move->To, Vec3(3, 4, 5));
    EXPECT_EQ(scale->formScale, Vec3(2, 3, 1));
    EXPECT_EQ(scale->toScale, Vec3(2, 3, 1));
}

TEST_F(TweenComponentTest, RectPositionKeepsMovingWhileTheGameIsPausedButItsReturnLegDoesNot) {
    engine::Node* canvas = engine::Node::create("canvas");
    canvas->addComponent<engine::Canvas>();
    node->setParent(canvas, false);
    auto* rect = node->addComponent<engine::RectTransform>();
    auto* tween = node->addComponent<EzTweenRectTranPosition>();
    tween->Form = {0, 0, 0};
    tween->To = {100, 50, 2};
    tween->style = Style::Repeatedly;
    rt.time().setTimeScale(0);
    // The outward leg runs on unscaled time, so it finishes in its usual 61 frames even at time
    // scale 0.
    rt.frames(61);
    EXPECT_NEAR(rect->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 50, 1e-3f);
    // The rectangle's anchored position has only x and y, so z is read from the node itself.
    EXPECT_NEAR(node->localPosition().z, 2, 1e-5f);
    rt.frames(60);
    EXPECT_NEAR(tween->position().x, 100, 1e-3f); // the return leg waits for game time
    rt.time().setTimeScale(1);
    rt.frames(30);
    // Once game time runs again the return leg takes 30 of its 60 frames, which puts it halfway
    // from 100 to 0.
    EXPECT_NEAR(tween->position().x, 50, 1e-2f);
}

TEST_F(TweenComponentTest, RectPositionWithoutARectangleIsLoggedNotPlayed) {
    int warnings = 0;
    auto previous = engine::Log::setSink([&](engine::Log::Level level, std::string_view) {
        if (level == engine::Log::Level::Warning) ++warnings;
    });
    auto* tween = node->addComponent<EzTweenRectTranPosition>();
    tween->To = {1, 1, 1};
    rt.frames(2);
    engine::Log::setSink(previous);
    // Two frames produce one warning, so the failed play is not retried on every frame.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(node->localPosition(), Vec3());
}

} // namespace

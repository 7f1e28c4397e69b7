#include <cmath>

#include "engine/tween/TweenManager.h"
#include "floor/BeltScroll.h"
#include "floor/FlyGold.h"
#include "floor/Mechanism.h"
#include "tests/floor/FloorFixture.h"

using namespace floortest;

namespace {

// Twelve lines on an exact 2.5 grid: line n stands at y = -2 + 2.5 (n - 1).
class FloorView : public FloorFixture {
protected:
    void buildTwelve() {
        std::vector<LineSetup> all;
        for (int id = 1; id <= 12; ++id) all.push_back({id, 1, 1, 2});
        build(all, 12, 2.5f);
    }
    bool shown(int id) { return line(id).node().activeSelf(); }
};

constexpr float kPixelsPerUnit = 1920 / 12.8f; // the floor camera shows 12.8 units of height

} // namespace

TEST_F(FloorView, ShowsHidesAndPreloadsAroundTheCamera) {
    buildTwelve();
    // Nothing is warming up: every line has sold once.
    for (auto& [id, l] : floor->allEngines) l->sellCount = 1;
    floor->curLoadingCount = 0;
    const float y5 = line(5).node().position().y; // 8
    floor->checkInCameraView(y5);
    for (int id = 1; id <= 11; ++id) {
        const float d = std::fabs(line(id).node().position().y - y5);
        if (d < 6) {
            EXPECT_TRUE(shown(id)) << id;
        } else if (d >= 9) {
            EXPECT_FALSE(shown(id)) << id;
        }
    }
    EXPECT_TRUE(shown(12)) << "the highest unlocked line is never hidden";
    // Moving up by 2.5: line 3, now 7.5 away, stays in the preload window; line 2 at 10 goes.
    floor->checkInCameraView(y5 + 2.5f);
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(2));
    // Line 3 at exactly 9 leaves the preload window; line 4 at exactly 6 is out of view but kept.
    floor->checkInCameraView(line(3).node().position().y + 9);
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(4));
    floor->loadFinish = true;
    floor->checkInCameraView(line(4).node().position().y + 6);
    EXPECT_FALSE(shown(4)) << "once preloading is over, 6 units away is hidden";
}

TEST_F(FloorView, PreloadsNearestLoadingLinesFirstAndFreesThemOnTheirFirstSale) {
    buildTwelve();
    // The camera starts at (12 - 2.5) x 2.5 = 23.75; lines below 14.75 lie outside the preload window.
    EXPECT_FLOAT_EQ(camera().node().position().y, 23.75f);
    EXPECT_LE(floor->curLoadingCount, floor->maxLoadingCount);
    seconds(60);
    // Every line sold once, the warm-up is over and the far lines are hidden again.
    for (int id = 1; id <= 12; ++id) EXPECT_GE(line(id).sellCount, 1) << id;
    EXPECT_TRUE(floor->loadFinish);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(10));
}

TEST_F(FloorView, HiddenLinesEarnByTheStatisticalRule) {
    struct Case {
        int beltLv;
        bool earns;
    };
    for (Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE("line 3 at belt level " + std::to_string(c.beltLv));
        // Lines 1, 2 and 4 are too productive for their belts to earn while hidden; line 3 decides.
        build({{1, 1, 35, 4}, {2, 1, 35, 4}, {3, 1, 35, c.beltLv}, {4, 1, 35, 4}, {5, 1, 1, 2}, {6, 1, 1, 2},
               {7, 1, 1, 2}, {8, 1, 1, 2}});
        seconds(40);
        ASSERT_FALSE(shown(3));
        auto salesGold = [&] {
            BigInteger sum = 0;
            for (auto& [id, l] : floor->allEngines) sum = sum + l->sellPrice * BigInteger(l->sellCount);
            return sum;
        };
        const BigInteger gold0 = game->gold, sales0 = salesGold();
        seconds(30);
        const BigInteger hidden = game->gold - gold0 - (salesGold() - sales0);
        if (!c.earns) {
            EXPECT_EQ(hidden, BigInteger(0));
        } else {
            // 224 items a minute, 30 s, spread by r in [0.8, 1.2]: 89 to 135 whole items at 10^4.
            EXPECT_EQ(hidden / BigInteger(10000) * BigInteger(10000), hidden);
            EXPECT_GE(hidden, BigInteger(89 * 10000));
            EXPECT_LE(hidden, BigInteger(135 * 10000));
        }
        gameNode->destroy();
        floor->node().destroy();
        rt.frames(1);
        archive = std::make_shared<Archive>();
    }
}

// Scrolling a line away must not change what it earns: the statistical pay
// of a hidden line stands in for the sales it would make on screen.
TEST_F(FloorView, AHiddenLineEarnsWhatItSellsOnScreen) {
    // Only line 3 is paid while hidden; the others make too much for their belts.
    std::vector<LineSetup> lines = {{3, 1, 10, 5}};
    for (int id : {1, 2, 4, 5, 6, 7, 8}) lines.push_back({id, 1, 35, 4});
    build(lines, 12, 2.5f);
    auto salesGold = [&] {
        BigInteger sum = 0;
        for (auto& [id, l] : floor->allEngines) sum = sum + l->sellPrice * BigInteger(l->sellCount);
        return sum;
    };
    seconds(60);
    ASSERT_TRUE(floor->loadFinish);
    ASSERT_FALSE(shown(3));
    const BigInteger gold0 = game->gold, sales0 = salesGold();
    seconds(600);
    const BigInteger hidden = game->gold - gold0 - (salesGold() - sales0);

    const float y3 = line(3).node().position().y;
    camera().node().setPosition({0, y3, camera().node().position().z});
    floor->checkInCameraView(y3);
    ASSERT_TRUE(shown(3));
    seconds(30);
    const int sold0 = line(3).sellCount;
    seconds(600);
    const BigInteger onScreen = line(3).sellPrice * BigInteger(line(3).sellCount - sold0);

    const double ratio = std::stod(hidden.ToString()) / std::stod(onScreen.ToString());
    EXPECT_NEAR(ratio, 1.0, 0.1) << "hidden " << hidden.ToString() << ", on screen " << onScreen.ToString();
}

// A fast simulation keeps the belts empty and pays a shown line what its
// sales on screen would bring: its machine's rate at the full sale value
// (here the sale multiplier of 3), and one sale for each released swipe.
TEST_F(FloorView, AStatisticalFloorMakesNoItemsAndPaysTheFullSale) {
    struct Statistical {
        Statistical() { BeltScroll::statisticalOnly = true; }
        ~Statistical() { BeltScroll::statisticalOnly = false; }
    } statistical;
    build({{1, 1, 1, 2}});
    Engine& one = line(1);
    seconds(1);
    one.setSellScale(3);
    const BigInteger sale = one.saleValue();
    ASSERT_EQ(sale, one.sellPrice * BigInteger(3));
    const BigInteger gold0 = game->gold;
    seconds(60);
    EXPECT_EQ(one.getTotalItemNum(), 0);
    // 20 items a minute, each tick spread by r in [0.8, 1.2].
    const double items = std::stod((game->gold - gold0).ToString()) / std::stod(sale.ToString());
    EXPECT_GE(items, 16);
    EXPECT_LE(items, 24);

    const int sold = one.sellCount;
    swipe(1, -1, 2, 6);
    EXPECT_EQ(one.sellCount, sold + 1) << "the released swipe's item is sold at once";
    EXPECT_EQ(one.getTotalItemNum(), 0);
}

TEST_F(FloorView, DragNeedsMoreThanItsThresholdThenCoastsAndBounces) {
    buildTwelve();
    ScrollMove& scroll = *floor->scrollMove;
    auto& input = rt.input();
    const engine::Vec2 start{540, 900};
    const float y0 = camera().node().position().y;
    input.pointerDown(start);
    rt.frames(1);
    input.pointerMove({start.x, start.y + 0.8f * kPixelsPerUnit});
    rt.frames(1);
    EXPECT_FALSE(scroll.isDrag);
    EXPECT_FLOAT_EQ(camera().node().position().y, y0);
    input.pointerMove({start.x, start.y + 0.81f * kPixelsPerUnit});
    rt.frames(1);
    EXPECT_TRUE(scroll.isDrag);
    // A last step of 6 units up: the camera coasts downwards from 2 units a frame, slowing by 10 a second.
    input.pointerMove({start.x, start.y + 6.81f * kPixelsPerUnit});
    rt.frames(1);
    const float beforeRelease = camera().node().position().y;
    input.pointerUp({start.x, start.y + 6.81f * kPixelsPerUnit});
    rt.frames(1);
    EXPECT_NEAR(beforeRelease - camera().node().position().y, 2 - 10.0f / 60, 1e-3);
    rt.frames(30);
    EXPECT_FALSE(scroll.autoMove);
    EXPECT_NEAR(beforeRelease - camera().node().position().y, 11, 0.2) << "2 + 1.83 + ... until the speed is used up";

    // Past the lower limit the camera bounces back, tween 998; a touch completes the bounce at once.
    input.pointerDown(start);
    rt.frames(1);
    input.pointerMove({start.x, start.y + 40 * kPixelsPerUnit});
    rt.frames(1);
    input.pointerUp({start.x, start.y + 40 * kPixelsPerUnit});
    rt.frames(1);
    EXPECT_LT(camera().node().position().y, scroll.dragMinY);
    EXPECT_TRUE(rt.tweens().isTweening(ScrollMove::kBounceTweenId));
    input.pointerDown(start);
    rt.frames(1);
    EXPECT_FLOAT_EQ(camera().node().position().y, scroll.dragMinY);
    EXPECT_FALSE(rt.tweens().isTweening(ScrollMove::kBounceTweenId));
    input.pointerUp(start);
    rt.frames(1);
}

TEST_F(FloorView, InertiaFreezesWhileInputIsBlocked) {
    buildTwelve();
    auto& input = rt.input();
    input.pointerDown({540, 900});
    rt.frames(1);
    input.pointerMove({540, 900 + 3 * kPixelsPerUnit});
    rt.frames(1);
    input.pointerUp({540, 900 + 3 * kPixelsPerUnit});
    rt.frames(1);
    game->canControl = false;
    const float frozen = camera().node().position().y;
    rt.frames(10);
    EXPECT_FLOAT_EQ(camera().node().position().y, frozen);
    game->canControl = true;
    rt.frames(1);
    EXPECT_LT(camera().node().position().y, frozen);
}

TEST_F(FloorView, SwipeIsCappedAndReleaseAddsOneItem) {
    build({{1, 1, 1, 2}, {2, 1, 1, 2}});
    Engine& two = line(2);
    seconds(1);
    const float normal = two.beltIn->velocity;
    const float y = two.node().position().y;
    auto& input = rt.input();
    for (float dx : {2.0f, -2.0f}) {
        SCOPED_TRACE(dx);
        input.pointerDown(screenOf({0, y}));
        rt.frames(1);
        input.pointerMove(screenOf({dx, y}));
        rt.frames(1);
        EXPECT_FLOAT_EQ(floor->scrollMove->deltaX, 5) << "capped at 5 whichever way the finger went";
        if (dx > 0) {
            EXPECT_FLOAT_EQ(two.beltIn->velocity, normal - 5);
            EXPECT_TRUE(floor->touchEffectDir.contains(2));
        }
        const int items = two.getTotalItemNum();
        input.pointerUp(screenOf({dx, y}));
        rt.frames(1);
        EXPECT_EQ(two.getTotalItemNum(), items + 1) << "a released swipe adds one item at once";
        EXPECT_TRUE(floor->touchEffectDir.empty());
        seconds(1.1);
        EXPECT_FLOAT_EQ(two.beltIn->velocity, normal) << "the belt eases back within a second";
    }
}

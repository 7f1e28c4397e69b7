#include <string>

#include "floor/MaterialMachine.h"
#include "tests/floor/FloorFixture.h"
#include "tests/floor/RouteWatch.h"

using namespace floortest;

namespace {

struct RouteCase {
    const char* name;
    int productivityLv;
    int beltLv;
    float speedScale; // an event's belt speed, 0 for none
    bool twoBelt;
    bool swiping;     // the player keeps swiping at the fastest rate
    float booster = 0; // the booster's belt factor, held all along (10 at its full grade); 0 for none
    float productivityScale = 0; // an event's production, 0 for none
};

class FloorRoute : public FloorFixture, public ::testing::WithParamInterface<RouteCase> {};

} // namespace

// Every item of a line follows its route at every belt speed the game can
// reach, also at the item limit.
TEST_P(FloorRoute, ItemsConvertHandOverAndSellInOrder) {
    const RouteCase& c = GetParam();
    build({{1, 1, 1, 2}, {2, 1, c.productivityLv, c.beltLv}});
    if (c.speedScale > 0) floor->setSpeedScale(c.speedScale, 0, c.twoBelt);
    if (c.productivityScale > 0) floor->setProductivityScale(c.productivityScale);
    Engine& two = line(2);
    // As the booster applies its grade; swipes put the belts back on their own velocity, so it is applied every frame.
    auto boost = [&] {
        if (c.booster == 0) return;
        two.beltIn->SetEnergyVelocity(c.booster);
        two.beltOut->SetEnergyVelocity(c.booster);
    };
    RouteWatch watch(two);
    bool markerSeen = false;
    for (int f = 0; f < 60 * 90; ++f) {
        if (c.swiping && f % 120 == 0) {
            // Twenty frames of the fastest swipe (capped at 5), then a release.
            const float y = two.node().position().y;
            rt.input().pointerDown(screenOf({-3, y}));
            for (int i = 0; i < 20; ++i) {
                boost();
                rt.frames(1);
                watch.frame();
                rt.input().pointerMove(screenOf({-3 + 0.3f * static_cast<float>(i + 1), y}));
            }
            rt.input().pointerUp(screenOf({3, y}));
        }
        boost();
        rt.frames(1);
        watch.frame();
        markerSeen = markerSeen || two.beltIn->materialMachine->moreItemClone;
    }
    for (const auto& fault : watch.faults) ADD_FAILURE() << fault;
    EXPECT_GT(watch.sales, 10);
    EXPECT_GE(watch.conversions, watch.sales);
    if (c.productivityLv == 100 && c.beltLv == 1 && c.speedScale == 0 && !c.swiping) {
        EXPECT_EQ(watch.maxItems, 23) << "a slow line at full production fills up";
        EXPECT_TRUE(markerSeen) << "and shows its full-line marker";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FloorRoute,
                         ::testing::Values(RouteCase{"level1", 1, 1, 0, false, false},
                                           RouteCase{"level1Full", 100, 1, 0, false, false},
                                           RouteCase{"level50", 50, 50, 0, false, false},
                                           RouteCase{"level100", 100, 100, 0, false, false},
                                           RouteCase{"swipe", 100, 1, 0, false, true},
                                           RouteCase{"swipeFast", 100, 100, 0, false, true},
                                           RouteCase{"boost5", 100, 1, 5, false, false},
                                           RouteCase{"boost7TwoBelts", 100, 1, 7, true, false},
                                           RouteCase{"boost7Swipe", 100, 100, 7, true, true},
                                           // The fastest belts there are: the full booster's cap of 17 on both
                                           // belts, so products climb the slope at 34 units a second.
                                           RouteCase{"boosterFull", 100, 100, 0, false, false, 10},
                                           RouteCase{"boosterFullSwipe", 100, 100, 0, false, true, 10},
                                           RouteCase{"superAccelerateBoosterSwipe", 100, 100, 7, true, true, 10, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
class FloorRate : public FloorFixture, public ::testing::WithParamInterface<int> {};
} // namespace

// Once full, a line sells what its machine makes: 6p + 14 items a minute.
TEST_P(FloorRate, SellsItsProductionRate) {
    const int p = GetParam();
    build({{1, 1, 1, 2}, {2, 1, p, 20}});
    Engine& two = line(2);
    seconds(20);
    const int before = two.sellCount;
    seconds(120);
    const double perMinute = (two.sellCount - before) / 2.0;
    const double expected = GameMgr::getProductivity(p);
    EXPECT_NEAR(perMinute, expected, expected * 0.05) << "productivity level " << p;
}

INSTANTIATE_TEST_SUITE_P(Levels, FloorRate, ::testing::Values(1, 10, 30));

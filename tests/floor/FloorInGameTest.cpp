#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameMgr.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "driver/Driver.h"
#include "tests/support/ShippedGame.h"

namespace {

// The shipped game, as `beltworks sim` plays it: the first line waits for a
// swipe, and a swipe across it makes it produce and sell.
TEST(FloorInGame, TheFirstLineWaitsForASwipeThenSells) {
    shippedgame::PlatformScope platform;
    testsupport::TempDataDir data;
    driver::Driver driver(shippedgame::options(data), shippedgame::boot);
    for (int frames = 0; !(BeltScroll::getInst() && BeltScroll::getInst()->allEngines.count(1)) && frames < 600; ++frames)
        driver.frames(1);
    ASSERT_NE(BeltScroll::getInst(), nullptr);
    Engine* one = BeltScroll::getInst()->allEngines.at(1);
    driver.seconds(5);
    EXPECT_EQ(one->sellCount, 0) << "nothing sells before the first swipe";
    EXPECT_EQ(GameMgr::getInst()->gold.ToString(), "0");

    const float y = one->node().position().y;
    std::ostringstream script;
    for (int i = 0; i < 6; ++i) script << "drag -1 " << y << " 3 " << y << " 0.2\n";
    script << "wait 10\n";
    std::istringstream in(script.str());
    driver.runScript(in);
    EXPECT_GT(one->sellCount, 0);
    EXPECT_NE(GameMgr::getInst()->gold.ToString(), "0");
    EXPECT_GE(GameMgr::getInst()->dragNum, 1);
}

} // namespace

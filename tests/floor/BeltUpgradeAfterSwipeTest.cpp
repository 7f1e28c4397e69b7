#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "floor/BeltEngine.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "tests/support/ShippedGame.h"

namespace {

// The tutorial's second step: the player swipes line 1 and, while its belt
// is still slowing down from the swipe, buys the belt-speed upgrade. The belt
// must then run on its own at the new speed, not stop where the swipe ended.
TEST(BeltUpgradeAfterSwipeTest, TheBeltRunsOnItsOwnOnceItsSpeedIsBought) {
    testsupport::TempDataDir data;
    shippedgame::PlatformScope platform;
    driver::Driver game(shippedgame::options(data), shippedgame::boot);
    game.seconds(4);
    std::string script;
    for (int k = 0; k < 30; ++k) script += "drag -1 -2 3 -2 0.2\n";
    script += "tap BeltScroll/engine1/engineUI/upBtnTr/beltUI/upBtn\nwait 3\n";
    std::istringstream in(script);
    game.runScript(in);
    const Engine* line = BeltScroll::getInst()->GetEngine(1);
    ASSERT_EQ(GameMgr::getInst()->getEngineInfo(1)->beltLv, 2);
    EXPECT_FLOAT_EQ(line->beltIn->velocity, GameMgr::getBeltSpeed(2));
    const BigInteger before = GameMgr::getInst()->gold;
    game.seconds(20);
    EXPECT_GT(GameMgr::getInst()->gold, before) << "it sells without another swipe";
}

} // namespace

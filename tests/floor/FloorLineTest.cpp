/*
 * Follows the first line from standing still to its first sale: the feeding belt moves only when
 * swiped, and holds one raw item until then.
 */
#include <algorithm>

#include "floor/BeltItem.h"
#include "floor/MaterialMachine.h"
#include "tests/floor/FloorFixture.h"

using namespace floortest;

namespace {
class FloorLine : public FloorFixture {};
} // namespace

TEST_F(FloorLine, FirstLineHoldsOneItemUntilSwipedThenSellsIt) {
    build({{1}});
    Engine& one = line(1);
    seconds(10);
    EXPECT_EQ(one.beltIn->velocity, 0);
    EXPECT_FLOAT_EQ(one.beltOut->velocity, GameMgr::getBeltSpeed(1));
    EXPECT_EQ(one.getTotalItemNum(), 1) << "the standing belt holds a single raw item";
    EXPECT_EQ(one.sellCount, 0);
    EXPECT_EQ(game->gold, BigInteger(0));

    int swipes = 0;
    // Stops at the first sale. The limit of 30 keeps a belt that never delivers from looping for
    // ever.
    while (one.sellCount == 0 && swipes < 30) {
        swipe(1, -2.5f, 2.5f, 12);
        seconds(1.5);
        ++swipes;
        EXPECT_LE(one.beltIn->itemMachines.size(), 1u);
    }
    EXPECT_EQ(one.sellCount, 1) << "after " << swipes << " swipes";
    EXPECT_EQ(game->gold, BigInteger(100));
    // Each swipe counts as one drag.
    EXPECT_EQ(game->dragNum, swipes);
}


#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "boosts/EventUI.h"
#include "boosts/UIOfflinePanel.h"
#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "floor/BeltScroll.h"
#include "save/ArchiveMgr.h"
#include "save/EventBuffInfo.h"
#include "screens/GameUIMgr.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/UiQuery.h"

namespace {

// A save written by .NET's binary formatter ten minutes ago, with a
// productivity boost and the standing doubled price, loaded by the game.
TEST(SaveInteropBoosts, ADotNetSaveWithBoostsOffersItsAbsenceAndKeepsTheStandingBoost) {
    if (std::string(BELTWORKS_MONO).empty() || !std::filesystem::exists(BELTWORKS_INTEROP_INT))
        GTEST_SKIP() << "mono and mcs are not installed; scripts/setup installs mono-runtime and mono-mcs";
    testsupport::TempDataDir data;
    std::filesystem::create_directories(data.path);
    const std::string cmd = std::string("'") + BELTWORKS_MONO + "' '" + BELTWORKS_INTEROP_INT + "' write-player '" +
                            (data.path / ArchiveMgr::ArchiveName).string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    engine::RuntimeOptions options = data.options();
    options.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
    driver::Driver driver(options, StartupScenes::boot);
    for (int frame = 0; frame < 600 && !GameMgr::getInst(); ++frame) driver.frames(1);
    ASSERT_NE(GameMgr::getInst(), nullptr);
    driver.frames(2);
    GameMgr& game = *GameMgr::getInst();

    ASSERT_TRUE(support::shownAt(driver.runtime(), "GameUIMgr/uIOfflinePanel"));
    // Line 3 at earnings 10 and production 5, 600 s away with the standing boost: 1200 s of a quarter of its income.
    EXPECT_EQ(GameUIMgr::getInst()->uIOfflinePanel->goldNum.ToString(), "22000000");
    ASSERT_EQ(game.buffLst->size(), 1u) << "the timed boost ended with the absence";
    EXPECT_NEAR(game.getEventBuffByType(gameEventType::ads)->times, 4400, 1) << "the standing boost lost the absence";
    EXPECT_EQ(EventUI::getInst()->effects().running(gameEventType::ads), 1);
    EXPECT_EQ(BeltScroll::getInst()->sellScale, 2);
}

} // namespace

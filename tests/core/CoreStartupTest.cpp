/*
 * Runs the real table loader in a bare runtime, with a stub "game" scene that only records that it
 * was entered. It then checks that the loader outlives the switch and serves texts by language.
 */
#include "CoreTestSupport.h"
#include "core/GameDataMgr.h"
#include "core/ResPath.h"
#include "engine/storage/Prefs.h"

namespace {

// The loader reads the packages the build packed from content/tables.
TEST(CoreStartup, LoaderReadsTheThreePackagesThenEntersTheGameScene) {
    engine::Runtime rt;
    bool entered = false;
    rt.scenes().registerScene("game", [&](engine::Scene&) { entered = true; });
    rt.prefs().setInt("languageID", 0);
    auto* loader = engine::Node::create("GameDataMgr")->addComponent<GameDataMgr>();
    EXPECT_EQ(ResPath::ResBaseUrl().rfind("file:///", 0), 0u);
    EXPECT_EQ(loader->languageID(), 0);
    // Loading is spread over frames, so the loop steps until the scene is entered; the cap of 60
    // turns a stuck load into a failure instead of a hang.
    for (int i = 0; i < 60 && !entered; ++i) rt.frames(1);
    ASSERT_TRUE(entered);
    ASSERT_TRUE(loader->tablesLoaded());
    EXPECT_EQ(GameDataMgr::getInst(), loader) << "survives the scene switch";
    EXPECT_GE(loader->levelData->allData.size(), 200u);
    EXPECT_GE(loader->unitData->unitAllData.size(), 225u);
    EXPECT_EQ(loader->getLanguageTxt(1), "解锁等级");
    loader->setLanguageID(1);
    EXPECT_EQ(loader->getLanguageTxt(1), "Unlock at LV");
    EXPECT_EQ(loader->getLanguageTxt(-42), "");
}

} // namespace

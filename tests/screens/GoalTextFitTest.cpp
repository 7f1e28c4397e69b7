/*
 * Boots the shipped game with real font metrics and puts each goal text and tutorial line into its
 * actual text box, once for each of the nine languages, asking the box whether it overflows.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataMgr.h"
#include "driver/Driver.h"
#include "engine/backend/sdl/FontMetrics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "screens/GameUIMgr.h"
#include "screens/Guide.h"
#include "screens/NextGoal.h"
#include "screens/TopPanelUI.h"
#include "tests/support/ShippedGame.h"

namespace {

// Every goal and every line beside the tutorial's hand fits its box in every
// language, with the widest values the game puts in: the first view shows
// only a few of them.
TEST(GoalTextFit, GoalsAndHandLinesFitInEveryLanguage) {
    // The window's fonts, as `sim` measures with them.
    engine::FontMetrics metrics;
    // Installed before the game is built, so its texts are measured with these fonts from the
    // start. The guard below is declared after `metrics` and before the game, so the pointer is
    // cleared once the game is gone and while `metrics` still exists, also when an ASSERT returns
    // early.
    engine::TextMetrics::install(&metrics);
    struct Uninstall {
        ~Uninstall() { engine::TextMetrics::install(nullptr); }
    } uninstall;
    testsupport::TempDataDir data;
    shippedgame::PlatformScope platform;
    driver::Driver game(shippedgame::options(data), shippedgame::boot);
    game.seconds(4);
    GameUIMgr* ui = GameUIMgr::getInst();
    ASSERT_NE(ui, nullptr);
    engine::Text* goal = ui->topPanelUI->nextGoalText.get();
    // Makes a hand from the guide's template directly, so the test need not play the tutorial to
    // reach its text box.
    engine::Node* hand = game.runtime().resources().instantiate(ui->guide->guideTr, &ui->topPanelUI->node());
    ASSERT_NE(hand, nullptr);
    auto* tip = hand->find("tip/Text")->getComponent<engine::Text>();
    // A control check: if the measure never reported an overflow, all the checks below would pass
    // without testing a thing.
    goal->setText(std::string(120, 'W'));
    ASSERT_TRUE(goal->overflows()) << "the measure works here";

    GameDataMgr* texts = GameDataMgr::getInst();
    for (int language = 0; language < 9; ++language) {
        texts->setLanguageID(language);
        // Relies on the goal texts having consecutive ids between these two constants. All four
        // placeholders are offered to each text, whichever of them it uses.
        for (int id = NextGoal::kLineAtNextLevel; id <= NextGoal::kAllDone; ++id) {
            goal->setText(NextGoal::fillIn(texts->getLanguageTxt(id), {{"{gold}", "$999.9aa"},
                                                                      {"{level}", "249"},
                                                                      {"{line}", "44"},
                                                                      {"{lineLevel}", "215"}}));
            EXPECT_FALSE(goal->overflows()) << "language " << language << ": " << goal->text();
        }
        for (int id = 3220; id <= 3224; ++id) {
            tip->setText(texts->getLanguageTxt(id));
            EXPECT_FALSE(tip->overflows()) << "language " << language << ": " << tip->text();
        }
    }
}

} // namespace

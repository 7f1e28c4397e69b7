#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Ref.h"
#include "floor/BeltScroll.h"
#include "floor/BeltUnLockUI.h"
#include "floor/EngineUI.h"
#include "platform/DesktopSdkCommands.h"
#include "tests/support/ShippedGame.h"

namespace {

// Every button of a line's panel sounds the click, even when the press
// changes nothing (no video ready, nothing to unlock yet).
TEST(FloorButtonClickTest, EveryPanelButtonClicks) {
    testsupport::TempDataDir data;
    shippedgame::PlatformScope platform;
    driver::Driver game(shippedgame::options(data), shippedgame::boot);
    game.addCommand("ads", DesktopSdkCommands::ads);
    // The tutorial up to line 2's offer, which comes with level 2.
    std::ifstream tutorial(std::string(BELTWORKS_SOURCE_DIR) + "/content/scripts/tutorial.txt");
    std::string script, line;
    while (std::getline(tutorial, line) && line.find("moneyBtn") == std::string::npos) script += line + "\n";
    // No video ready: the video unlock press then only waits, and the offer stays for the last case.
    script += "ads none\n";
    std::istringstream in(script);
    game.runScript(in);
    engine::Runtime& rt = game.runtime();
    auto* line1 = rt.scenes().find("BeltScroll/engine1/engineUI")->getComponent<EngineUI>();
    engine::Ref<BeltUnLockUI> offer =
        rt.scenes().find("BeltScroll/engine2/engineUI")->getComponentInChildren<BeltUnLockUI>(true);
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(offer, nullptr);
    const struct {
        const char* button;
        std::function<void()> press;
    } cases[] = {
        {"booster", [&] { line1->OnBoosterButtonDown(); }},
        {"reset", [&] { line1->onResetClick(); }},
        {"video unlock", [&] { offer->onAdsClick(); }},
        {"unlock", [&] { offer->onMoneyClick(); }}, // last: the offer goes with it
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(offer) << "line 2's offer went before the " << c.button << " press";
        const std::size_t before = rt.audio().playCount("buttonClick");
        c.press();
        EXPECT_EQ(rt.audio().playCount("buttonClick"), before + 1) << c.button;
        game.frames(1);
    }
}

} // namespace

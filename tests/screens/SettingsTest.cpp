/*
 * Covers the settings dialog, the language choice and the privacy consent. The language tests
 * follow one number from the device or a tapped button into the stored preference and on to the
 * labels, and compare those with the language table itself. SettingsTest and ConsentTest run on
 * the small game of ScreensFixture, booting again for each case of a table. The final test boots
 * the shipped game on a data directory of its own, because it has to restart and see what was
 * kept.
 */
#include <sstream>

#include "engine/device/Device.h"
#include "engine/ui/Toggle.h"
#include "screens/LanguageTxt.h"
#include "screens/MyLanguageUI.h"
#include "screens/SecretUI.h"
#include "screens/SetUI.h"
#include "platform/MusicControl.h"
#include "core/Config.h"
#include "tests/support/ShippedGame.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

constexpr const char* kSettings = "GameUIMgr/setUI/card/Android/";
constexpr const char* kLanguages = "GameUIMgr/languagePanelUI/card/";

class SettingsTest : public ScreensFixture {
protected:
    // Expected texts come from the loaded table, so editing a translation does not break a test.
    // The language is an index into the row's list, and at() throws when it is out of range. An
    // unknown id gives a marker that names it, such as "<no text 9999>", which makes the failure
    // readable.
    std::string textIn(int language, int id) {
        const LanguageInfo* info = GameDataMgr::getInst()->languageData->getConfigByID(id);
        return info ? info->languageLst.at(language) : "<no text " + std::to_string(id) + ">";
    }
    // -1 means that no language has been stored.
    int storedLanguage() { return driver().runtime().prefs().getInt("languageID", -1); }
    // The language panel is reached through the settings. A frame runs after each tap, so the next
    // dialog is there before it is used.
    void openLanguages() {
        driver().tap("GameUIMgr/topPanelUI/setBtn");
        driver().frames(1);
        driver().tap(std::string(kSettings) + "languageBtn");
        driver().frames(1);
    }
};

TEST_F(SettingsTest, TheFirstLaunchTakesTheDeviceLanguage) {
    // The ids follow the language and not the region: zh_CN, zh_TW and zh all give 0, and de_AT
    // gives 4. Portuguese, the plain C locale and an unknown code fall back to 1.
    const struct {
        const char* locale;
        int id;
    } cases[] = {{"zh_CN.UTF-8", 0}, {"zh_TW", 0}, {"zh", 0},    {"en_GB", 1}, {"ja_JP", 2},      {"ko_KR", 3},
                 {"de_AT", 4},       {"fr_CA", 5}, {"nl_NL", 6}, {"ar_EG", 7}, {"ru_RU.UTF-8", 8}, {"pt_BR", 1},
                 {"C", 1},           {"xx_YY", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Runs when the screens exist but before their first frame, so the device language is in
        // place when the game picks one. The capture by reference holds because boot() runs within
        // the same pass of the loop, and the next pass replaces the hook.
        afterScreens = {[&c] { engine::Runtime::get().device().setLanguage(engine::Device::languageFromLocale(c.locale)); }};
        // False leaves languageID unset, which is what makes this a first launch.
        boot(false);
        EXPECT_EQ(storedLanguage(), c.id) << "stored";
        EXPECT_EQ(GameDataMgr::getInst()->languageID(), c.id);
        EXPECT_EQ(find("GameUIMgr/languagePanelUI"), nullptr) << "never shown";
        EXPECT_EQ(text("GameUIMgr/topPanelUI/upBtn/Text"), textIn(c.id, 1100)) << "the bar speaks it";
    }
}

TEST_F(SettingsTest, ALaterLaunchKeepsTheChosenLanguage) {
    // A Dutch device would give 6 on a first launch, so a stored 1 afterwards shows that the saved
    // choice wins.
    afterScreens = {[] { engine::Runtime::get().device().setLanguage("Dutch"); }};
    boot(true);
    EXPECT_EQ(storedLanguage(), 1);
    EXPECT_EQ(find("GameUIMgr/languagePanelUI"), nullptr);
}

TEST_F(SettingsTest, ChoosingALanguageRedrawsShownAndHiddenLabels) {
    boot();
    // Counted before the language panel opens, so the same number after closing it proves that the
    // panel took its listener away.
    const std::size_t listening = game().languageEvent.size(); // the bar and the dialogs that stay
    openLanguages();
    EXPECT_EQ(find("GameUIMgr/setUI"), nullptr) << "the settings make way";
    // boot() stores language 1, so Button1 carries the tick; the button numbers match the language
    // ids.
    ASSERT_TRUE(shown(std::string(kLanguages) + "Button1/gou")) << "English ticked";
    driver().tap(std::string(kLanguages) + "Button5");
    driver().frames(1);
    EXPECT_EQ(storedLanguage(), 5);
    EXPECT_TRUE(shown(std::string(kLanguages) + "Button5/gou"));
    EXPECT_FALSE(shown(std::string(kLanguages) + "Button1/gou"));
    EXPECT_EQ(text(std::string(kLanguages) + "closeBtn/Text"), textIn(5, 34));
    EXPECT_EQ(text("GameUIMgr/topPanelUI/upBtn/Text"), textIn(5, 1100)) << "shown while it changed";
    EXPECT_EQ(text("GameUIMgr/topPanelUI/lvBadge/lvTag"), textIn(5, 1000));

    driver().tap(std::string(kLanguages) + "closeBtn");
    driver().frames(1);
    EXPECT_EQ(find("GameUIMgr/languagePanelUI"), nullptr);
    EXPECT_EQ(game().languageEvent.size(), listening) << "the panel stopped listening; the bar still does";
    // The level-up panel was inactive during the change, so its title shows whether hidden labels
    // catch up.
    ui().openTip(TipType::lvUpTip, nullptr, 1);
    EXPECT_EQ(text("GameUIMgr/uILevelUpPanel/PanelInfo/Title"), textIn(5, 1600)) << "hidden while it changed";
}

TEST_F(SettingsTest, OnlyText48TurnsBackslashNIntoALineBreak) {
    boot();
    auto* holder = engine::Node::create("labels");
    auto* a = engine::Node::create("a", holder)->addComponent<engine::Text>();
    auto* b = engine::Node::create("b", holder)->addComponent<engine::Text>();
    // The holder is switched off while the component is added, so its list is filled before it
    // becomes active; switching it on then writes the texts.
    holder->setActive(false);
    auto* follow = holder->addComponent<LanguageTxt>();
    follow->languageInfos = {{a, 48}, {b, 47}};
    holder->setActive(true);
    // Text 48 must contain a real line break and no leftover backslash and n, while text 47 must
    // equal its table entry unchanged.
    EXPECT_NE(a->text().find('\n'), std::string::npos);
    EXPECT_EQ(a->text().find("\\n"), std::string::npos);
    EXPECT_EQ(b->text(), textIn(1, 47));
    follow->languageInfos = {{b, 9999}};
    // The holder is already active, so nothing would refresh the label by itself after the list
    // changed.
    follow->updateTxt("");
    EXPECT_EQ(b->text(), "") << "no text for the id";
}

TEST_F(SettingsTest, TheSoundToggleIsRemembered) {
    // The music control is created before the screens, so the settings dialog finds it when it
    // opens.
    beforeScreens = {[](GameMgr&) { MusicControl::create(); }};
    boot();
    driver().tap("GameUIMgr/topPanelUI/setBtn");
    driver().frames(1);
    const std::string toggle = std::string(kSettings) + "sound/toggl";
    EXPECT_EQ(text(toggle + "/Text"), "On");
    driver().tap(toggle);
    // The default of -1 would show that nothing was written, so 0 proves that the tap stored
    // "off".
    EXPECT_EQ(driver().runtime().prefs().getInt("soundOpen", -1), 0);
    EXPECT_EQ(text(toggle + "/Text"), "Off");
    EXPECT_FALSE(MusicControl::getInst()->soundOpen);
    driver().tap(toggle);
    EXPECT_EQ(driver().runtime().prefs().getInt("soundOpen", -1), 1);
}

TEST_F(SettingsTest, RateUsOpensTheStorePage) {
    boot();
    driver().tap("GameUIMgr/topPanelUI/setBtn");
    driver().frames(1);
    driver().tap(std::string(kSettings) + "dianzhanBtn");
    EXPECT_EQ(driver().runtime().device().lastOpenedUrl(), std::string(Config::URL_evaluate));
    EXPECT_TRUE(shown("GameUIMgr/setUI")) << "the settings stay";
}

TEST_F(SettingsTest, TheDeveloperButtonPaysNothingOutsideTestMode) {
    boot();
    driver().tap("GameUIMgr/topPanelUI/setBtn");
    driver().frames(1);
    // All 30 taps are counted, yet the balance stays at zero.
    for (int k = 0; k < 30; ++k) driver().tap(std::string(kSettings) + "Text/CheatBtn");
    EXPECT_EQ(game().gold, BigInteger(0));
    EXPECT_EQ(find("GameUIMgr/setUI")->getComponent<SetUI>()->cheatBtnClickNum, 30);
}

// --- privacy consent

class ConsentTest : public ScreensFixture {
protected:
    // The base class has already created and installed sdk, and the game boots later, so the
    // answer is in place when consent is asked for.
    ConsentTest() { sdk->euAnswer = "1"; }
    void start() {
        boot();
        // The consent panel is not expected on the very first frame; it gets 0.2 seconds to
        // appear.
        driver().seconds(0.2);
        ASSERT_TRUE(shown("GameUIMgr/secretUI"));
    }
    void press(const std::string& button) {
        driver().tap("GameUIMgr/secretUI/card/" + button);
        // A press may quit the game, and no further frame is run after that.
        if (!driver().quit()) driver().frames(1);
    }
    bool showing(const std::string& part) { return shown("GameUIMgr/secretUI/card/" + part); }
};

TEST_F(ConsentTest, EachButtonDoesItsPart) {
    // Paths are relative to the card inside secretUI. The three flags at the end are agreed, quit
    // and panelLeft, in that order.
    struct Case {
        const char* name;
        std::vector<std::string> presses;
        std::vector<std::string> shownParts, hiddenParts;
        bool agreed, quit, panelLeft;
    } cases[] = {
        {"accept", {"startUI/askbg/agreeBtn"}, {}, {}, true, false, false},
        {"decline asks again", {"startUI/askbg/refuseBtn"}, {"startUI/reAskbg"}, {"startUI/askbg"}, false, false, true},
        {"accept the second asking", {"startUI/askbg/refuseBtn", "startUI/reAskbg/agreeBtn"}, {}, {}, true, false, false},
        {"quit at the second asking", {"startUI/askbg/refuseBtn", "startUI/reAskbg/quitBtn"}, {}, {}, false, true, true},
        {"learn more swaps the message", {"startUI/askbg/moreBtn"}, {"startUI/askbg/msg2"}, {"startUI/askbg/msg1"}, false,
         false, true},
        {"and back", {"startUI/askbg/moreBtn", "startUI/askbg/moreBtn"}, {"startUI/askbg/msg1"}, {"startUI/askbg/msg2"},
         false, false, true},
        {"manage data", {"startUI/askbg/manageBtn"}, {"dataMgrUI/btnbg"}, {"startUI", "dataMgrUI/collectMsg"}, false,
         false, true},
        {"what we collect", {"startUI/askbg/manageBtn", "dataMgrUI/btnbg/collectBtn"}, {"dataMgrUI/collectMsg"},
         {"dataMgrUI/btnbg"}, false, false, true},
        {"quit from the data view", {"startUI/askbg/manageBtn", "dataMgrUI/btnbg/collectBtn", "dataMgrUI/collectMsg/quitBtn"},
         {}, {}, false, true, true},
        {"close without answering", {"startUI/askbg/manageBtn", "dataMgrUI/closeBtn"}, {}, {"startUI", "dataMgrUI"},
         false, false, true},
        {"ok closes too", {"startUI/askbg/manageBtn", "dataMgrUI/btnbg/collectBtn", "dataMgrUI/collectMsg/okBtn"}, {},
         {"dataMgrUI"}, false, false, true},
        {"back to the question", {"startUI/askbg/manageBtn", "dataMgrUI/btnbg/backBtn", "startUI/askbg/agreeBtn"}, {},
         {}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case boots again, and start() insists that the question is asked, even after a
        // case that accepted.
        start();
        for (const auto& p : c.presses) press(p);
        EXPECT_EQ(driver().quit(), c.quit);
        // For the cases that quit, the agreed and panelLeft values in the table are therefore not
        // compared.
        if (driver().quit()) continue; // the game is gone
        for (const auto& part : c.shownParts) EXPECT_TRUE(showing(part)) << part;
        for (const auto& part : c.hiddenParts) EXPECT_FALSE(showing(part)) << part;
        EXPECT_EQ(game().secretAgree, c.agreed);
        // This asks whether the panel still exists, not whether it is visible: closing without an
        // answer hides startUI and dataMgrUI but leaves secretUI in the tree.
        EXPECT_EQ(find("GameUIMgr/secretUI") != nullptr, c.panelLeft);
    }
}

// The shipped game with the desktop SDK answering "in the EU", on a real data directory.
TEST(ConsentDataTest, DeletingTheDataForgetsEveryPreferenceAndQuits) {
    testsupport::TempDataDir data;
    shippedgame::PlatformScope platform;
    DesktopSdkSettings eu;
    eu.isEU = "1";
    // eu is captured by reference and declared before the driver, so it is still alive whenever
    // the boot function runs.
    driver::Driver game(shippedgame::options(data), [&eu](engine::Runtime& rt) {
        DesktopPlatform::boot(rt, eu, false);
        StartupScenes::boot(rt);
    });
    game.seconds(4);
    ASSERT_NE(support::nodeAt(game.runtime(), "GameUIMgr/secretUI"), nullptr);
    // Both values differ from what a new start gives, so finding 5 or 0 after the restart would
    // mean that the old preferences survived.
    game.runtime().prefs().setInt("languageID", 5);
    game.runtime().prefs().setInt("soundOpen", 0);
    std::istringstream script("tap GameUIMgr/secretUI/card/startUI/askbg/manageBtn\nframes 1\n"
                              "tap GameUIMgr/secretUI/card/dataMgrUI/btnbg/deleteBtn\nframes 1\n");
    game.runScript(script);
    // Deleting must end the game by itself; the restart below only makes sense after that.
    ASSERT_TRUE(game.quit());

    game.restart();
    game.seconds(4);
    // With nothing stored the default comes back, while languageID has a value again because the
    // new launch picked one itself.
    EXPECT_EQ(game.runtime().prefs().getInt("soundOpen", -1), -1) << "forgotten";
    EXPECT_EQ(game.runtime().prefs().getInt("languageID", -1), 1) << "picked from the device again";
    EXPECT_NE(support::nodeAt(game.runtime(), "GameUIMgr/secretUI"), nullptr) << "and asked again";
}

} // namespace

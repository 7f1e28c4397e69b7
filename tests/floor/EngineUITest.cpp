#include "floor/BeltEngine.h"
#include "engine/scene/Seam.h"
#include "floor/EventScreenSeam.h"
#include "floor/MaterialMachine.h"
#include "floor/ResetDialogSeam.h"
#include "tests/floor/PanelFixture.h"

namespace paneltest {
namespace {

class EngineUITest : public PanelFixture {
protected:
    std::string boosterButton(int id) { return panelPath(id) + "/Booster/BoosterButton"; }
    // Holds line 1's booster for `seconds`, noting when the needle enters and leaves the band.
    struct Timeline {
        // -1 means the crossing has not happened yet. It also makes hold() keep only the first
        // entry and the first exit.
        double entered = -1, left = -1;
    };
    // Steps one frame at a time, at 60 frames a second, so crossings are timed to the frame. The
    // button is still down on return: the caller has to release it to see the needle swing back.
    Timeline hold(int id, double seconds) {
        Timeline t;
        driver().press(boosterButton(id));
        EngineUI& ui = panel(id);
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            driver().frames(1);
            const float a = ui.needleAngle();
            const bool inBand = a >= 245 && a <= 340;
            if (inBand && t.entered < 0) t.entered = (f + 1) / 60.0; // the press frame counts
            if (!inBand && t.entered >= 0 && t.left < 0) t.left = (f + 1) / 60.0;
        }
        return t;
    }
};

// The angle falls from rest at 0, which is 360, by 20 degrees a second while held. It reaches 340
// after 1 s, passes 245 after 115 / 20 = 5.75 s and stops at 225 after 6.75 s, so an 8 s hold
// covers the whole travel. The charge left is 0.594 - 0.225, about 0.369.
TEST_F(EngineUITest, HeldNeedleCrossesTheBandAndStops) {
    boot();
    EngineUI& ui = panel(1);
    EXPECT_TRUE(game().getEngineInfo(1)->isUnlockBoosterButton) << "line 1's booster is free";
    const Timeline t = hold(1, 8);
    EXPECT_NEAR(t.entered, 1.0, 0.05);
    EXPECT_NEAR(t.left, 5.75, 0.05);
    EXPECT_FLOAT_EQ(ui.needleAngle(), 225);
    // 4.75 s in the band at 0.125 per second, then draining at 0.1 per second.
    EXPECT_NEAR(ui.currentEnergy, 4.75 * 0.125 - (8 - 5.75) * 0.1, 0.01);

    driver().release(boosterButton(1));
    driver().seconds(0.5);
    EXPECT_NEAR(ui.needleAngle(), 225 + 16 * 0.5, 0.5) << "swinging back at 16 degrees per second";
    // From 225 up to 360 is 135 degrees, or about 8.4 s at 16 degrees a second; 0.5 s and 9 s
    // together cover it.
    driver().seconds(9);
    EXPECT_FLOAT_EQ(ui.needleAngle(), 0) << "back at rest";
}

// Grades by charge, each with its profit and its production factor.
TEST_F(EngineUITest, GradesFollowTheCharge) {
    unlocked({1}, 1, 10, 1);
    boot();
    EngineUI& ui = panel(1);
    Engine& l = line(1);
    struct Case {
        float charge;
        int grade, profit;
    };
    // Charges sit on and just below the steps of 0.2, since a step's lower end already belongs to
    // the higher grade. The last case drops from full to 0.1 to show that the grade also falls.
    const Case cases[] = {{0.19f, 0, 100}, {0.2f, 1, 120}, {0.39f, 1, 120}, {0.4f, 2, 160}, {0.6f, 3, 180},
                          {0.79f, 3, 180}, {0.8f, 4, 220},  {0.99f, 4, 220}, {1.0f, 5, 260}, {0.1f, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        ui.currentEnergy = c.charge;
        ui.ReturnEnergyMulti();
        EXPECT_EQ(ui.currentGradeEnergy, c.grade);
        EXPECT_EQ(l.boosterMulti, c.profit);
        // Grade g multiplies production by 2g, and grade 0 leaves it alone. With 74 items a minute
        // at level 10, grade 4 gives 592, and only grade 5, at 740, meets the cap of 614.
        const int rate = GameMgr::getProductivity(10) * (c.grade == 0 ? 1 : 2 * c.grade);
        EXPECT_EQ(l.beltIn->materialMachine->createCountMinute, std::min(rate, 614));
        EXPECT_FLOAT_EQ(ui.energyImage->fillAmount(), c.charge);
    }
}

TEST_F(EngineUITest, FullBarKeepsTheTopGradeForTenSeconds) {
    boot();
    EngineUI& ui = panel(1);
    // 300 lies inside the charging band, where a frame adds 0.125 / 60, about 0.002. That is
    // enough to take 0.999 past full within the two frames below.
    ui.needleTransform->setLocalRotation(300);
    ui.currentEnergy = 0.999f;
    driver().frames(2);
    ASSERT_TRUE(ui.isLossEnergyByFull);
    EXPECT_EQ(line(1).boosterMulti, 260);
    // A full bar drains at 0.1 a second, so about 0.02 is left here, and the next 0.4 s carries it
    // past the ten seconds. The profit holds at 260 all the way instead of stepping down through
    // the grades.
    driver().seconds(9.8);
    EXPECT_EQ(line(1).boosterMulti, 260) << "still full grade while draining, button released";
    EXPECT_LT(ui.energyImage->fillAmount(), 0.05f);
    driver().seconds(0.4);
    EXPECT_FALSE(ui.isLossEnergyByFull);
    EXPECT_EQ(line(1).boosterMulti, 100);
}

TEST_F(EngineUITest, SuperAccelerationOverridesTheBooster) {
    boot();
    EngineUI& ui = panel(1);
    ui.currentEnergy = 0.5f;
    ui.ReturnEnergyMulti();
    ASSERT_EQ(line(1).boosterMulti, 160);
    struct SuperAcceleration : EventScreenSeam {
        bool isSuperAccelerating() const override { return true; }
    } events;
    // The binding is given a pointer to events, so events is declared first and outlives it.
    engine::Seam<EventScreenSeam>::Scoped bound{&events};
    // The charge is still 0.5, which earned 160 a moment ago, so the drop to 100 comes from the
    // event alone.
    ui.ReturnEnergyMulti();
    EXPECT_EQ(line(1).boosterMulti, 100);
    EXPECT_EQ(ui.currentGradeEnergy, 1);
    EXPECT_TRUE(ui.isLossEnergyByFull);
    driver().seconds(0.4);
    EXPECT_FLOAT_EQ(ui.energyImage->fillAmount(), 1) << "the bar shows full over 0.3 s";
}

// Other lines' boosters need one watched video, then stay unlocked.
TEST_F(EngineUITest, BoosterUnlocksByVideo) {
    unlocked({1, 2});
    boot();
    EngineUI& ui = panel(2);
    EXPECT_TRUE(shown(boosterButton(2) + "/Image")) << "the video marker";
    driver().press(boosterButton(2));
    driver().release(boosterButton(2));
    EXPECT_TRUE(ads.shown.empty()) << "no video ready: nothing to show";
    ads.ready = true;
    driver().press(boosterButton(2));
    // A press that opens the video does not count as holding the booster. Only after the video
    // finishes does a press charge, and it then asks for no second video.
    EXPECT_FALSE(ui.isPress);
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(ads.shown[0], (std::pair<int, int>{2, 0}));
    driver().release(boosterButton(2));
    ads.finish();
    EXPECT_TRUE(game().getEngineInfo(2)->isUnlockBoosterButton);
    EXPECT_FALSE(shown(boosterButton(2) + "/Image"));
    driver().press(boosterButton(2));
    EXPECT_TRUE(ui.isPress);
    EXPECT_EQ(ads.shown.size(), 1u);
}

// The reset button needs all three groups at the maximum and at most two resets.
TEST_F(EngineUITest, ResetButtonAndBadge) {
    unlocked({1, 2, 3}, 100, 100, 100);
    beforeFloor.push_back([](GameMgr& gm) {
        gm.getEngineInfo(2)->resetCount = 3;
        gm.getEngineInfo(3)->productivityLv = 99;
    });
    boot();
    const std::string reset1 = panelPath(1) + "/upBtnTr/resetButton";
    EXPECT_TRUE(shown(reset1));
    EXPECT_EQ(text(reset1 + "/Text"), "Reset");
    EXPECT_TRUE(live(reset1)) << "live without a video: gold pays for it too";
    EXPECT_FALSE(shown(panelPath(1) + "/upBtnTr/adsUpBtn")) << "nothing left to upgrade";
    EXPECT_FALSE(shown(panelPath(2) + "/upBtnTr/resetButton")) << "reset three times already";
    EXPECT_TRUE(shown(panelPath(2) + "/upBtnTr/resetLevelImage"));
    EXPECT_FALSE(shown(panelPath(3) + "/upBtnTr/resetButton"));
    EXPECT_TRUE(shown(panelPath(3) + "/upBtnTr/adsUpBtn"));

    struct ResetDialog : ResetDialogSeam {
        EngineInfo* offered = nullptr;
        void openResetPanel(EngineInfo* info, std::function<void()> reset) override {
            offered = info;
            info->resetCount = 1; // what the dialog's reset does to the record
            // Called after the count has changed, so that a panel refreshing in this callback
            // finds the new value and can show the badge.
            reset();
        }
    } dialog;
    engine::Seam<ResetDialogSeam>::Scoped bound{&dialog};
    // A reference to the pointer, not a copy, so it shows what the tap below stores.
    EngineInfo* const& offered = dialog.offered;
    ads.ready = true;
    driver().seconds(0.35);
    driver().tap(reset1);
    ASSERT_EQ(offered, game().getEngineInfo(1));
    EXPECT_TRUE(shown(panelPath(1) + "/upBtnTr/resetLevelImage"));
}

// Lines 1 and 2 are the game's opening: they take no video upgrade until a
// third line works, and then they do, so videos help them to the maximum too.
TEST_F(EngineUITest, TheVideoUpgradeReachesLinesOneAndTwoOnceAThirdLineWorks) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "three lines" : "two lines");
        // Drops the hooks of the first pass, which would otherwise run again in the second boot.
        beforeFloor.clear();
        // Level 50 leaves every group short of the maximum, so a missing button cannot mean that
        // nothing is left to upgrade.
        unlocked(third ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2}, 50, 50, 50);
        boot();
        driver().seconds(0.35);
        for (int id : {1, 2}) EXPECT_EQ(shown(panelPath(id) + "/upBtnTr/adsUpBtn"), third) << "line " << id;
    }
}

// The first player's booster guide: shown at the tutorial's booster step, gone 6 s after the first press.
TEST_F(EngineUITest, BoosterGuideForTheFirstPlayer) {
    beforeFloor.push_back([](GameMgr& gm) { gm.isNewPlayer = true; });
    boot();
    const std::string guide = panelPath(1) + "/Booster/Guide";
    ASSERT_TRUE(game().isNewPlayer);
    driver().seconds(1.1);
    EXPECT_FALSE(shown(guide)) << "waits for the tutorial's booster step";
    game().guideIndex = 2;
    driver().seconds(1.1);
    ASSERT_TRUE(shown(guide));
    EXPECT_EQ(text(guide + "/Descript"), "Hold the button to charge the booster!");
    EXPECT_FALSE(game().isNewPlayer);
    driver().press(boosterButton(1));
    // Released at once: the six seconds count from the press, not from how long the button is
    // held. The guide is checked at about 5.8 s and again just after 6.1 s.
    driver().release(boosterButton(1));
    driver().seconds(5.8);
    EXPECT_TRUE(shown(guide));
    driver().seconds(0.3);
    EXPECT_FALSE(shown(guide));
}

TEST_F(EngineUITest, NoBoosterGuideOnceASecondLineWorks) {
    unlocked({1, 2});
    beforeFloor.push_back([](GameMgr& gm) {
        gm.guideIndex = 2;
        gm.isNewPlayer = true;
    });
    boot();
    driver().seconds(2.1);
    EXPECT_FALSE(shown(panelPath(1) + "/Booster/Guide"));
    // The first-player mark is used up even though no guide was shown.
    EXPECT_FALSE(game().isNewPlayer);
}

TEST_F(EngineUITest, LabelsFollowTheLanguage) {
    unlocked({1, 2, 3});
    boot();
    const std::string adsText = panelPath(3) + "/upBtnTr/adsUpBtn/Text";
    EXPECT_EQ(text(adsText), "+10 levels");
    EXPECT_EQ(text(groupPath(3, "beltUI") + "/title"), "Belt speed");
    GameDataMgr::getInst()->setLanguageID(0);
    // The language id is set before the event goes out, so labels that redraw on it find the new
    // language.
    game().languageEvent.invoke("");
    EXPECT_EQ(text(adsText), "+10级");
    EXPECT_EQ(text(panelPath(3) + "/upBtnTr/resetButton/Text"), "重置");
}

} // namespace
} // namespace paneltest

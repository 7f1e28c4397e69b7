/*
 * Opens tips by type in the booted screens, then reads the dialog's texts, place and icon or taps
 * its button. Widgets are looked up by path, so boot() has to come before any of these lookups.
 * The same dialog serves one tip after another, so the tests also cover what an earlier use may
 * leave behind: moved parts, an old callback, and a tutorial hand held back while a tip is up.
 */
#include "engine/ui/RectTransform.h"
#include "screens/CommonTipUI.h"
#include "screens/Guide.h"
#include "screens/TipObject.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

constexpr const char* kTip = "GameUIMgr/tipUI/tip/";

class TipDialogTest : public ScreensFixture {
protected:
    CommonTipUI& tip() { return *ui().tipUI; }
    engine::Vec3 sureAt() { return find(std::string(kTip) + "sureButton")->localPosition(); }
};

TEST_F(TipDialogTest, ANoticeHasOneCentredSureButtonInEveryLanguage) {
    // The hook has to be filled before boot(), so that the screens already start in language 2.
    beforeScreens = {[](GameMgr&) { GameDataMgr::getInst()->setLanguageID(2); }};
    boot();
    ui().openTip(TipType::superAccelerate, [](int) {});
    EXPECT_TRUE(tip().onlyTip);
    // The button keeps its English label while the message comes from the language table.
    EXPECT_EQ(text(std::string(kTip) + "sureButton/Text"), "Sure");
    EXPECT_EQ(text(std::string(kTip) + "msgTxt"), GameDataMgr::getInst()->getLanguageTxt(24)) << "the Japanese message";
    EXPECT_EQ(text(std::string(kTip) + "earnTxt"), "");
    EXPECT_EQ(sureAt().x, 0);
    EXPECT_FALSE(shown(std::string(kTip) + "sureButton2"));
    EXPECT_FALSE(shown(std::string(kTip) + "sureButton/earnbg"));
    ASSERT_NE(tip().iconImg->sprite(), nullptr);
    EXPECT_EQ(tip().iconImg->sprite()->name, "Icon/bouns_04");
}

TEST_F(TipDialogTest, AReusedDialogPutsItsPartsBack) {
    boot();
    engine::Node* earn = find(std::string(kTip) + "earnTxt");
    const engine::Vec2 earnHome = earn->getComponent<engine::RectTransform>()->anchoredPosition();
    // Moving and hiding the label by hand imitates a dialog left in disorder; opening a tip has to
    // undo both changes.
    earn->getComponent<engine::RectTransform>()->setAnchoredPosition({123, 45});
    earn->setActive(false);
    ui().openTip(TipType::virusAccelerate, [](int) {});
    EXPECT_TRUE(earn->activeSelf());
    EXPECT_EQ(earn->getComponent<engine::RectTransform>()->anchoredPosition().x, earnHome.x);
    EXPECT_EQ(sureAt().x, 0) << "centred again";
    EXPECT_EQ(tip().iconImg->sprite()->name, "Icon/bouns_01");
}

TEST_F(TipDialogTest, ConfirmingCallsBackAndClosesATenthOfASecondLater) {
    boot();
    std::vector<int> answers;
    ui().openTip(TipType::mysteriousGift, [&](int a) { answers.push_back(a); });
    // Read before any frame runs, while the pop-in is still at its starting scale.
    EXPECT_FLOAT_EQ(find("GameUIMgr/tipUI/tip")->localScale().x, 0.35f) << "pops in";
    driver().seconds(0.45);
    EXPECT_FLOAT_EQ(find("GameUIMgr/tipUI/tip")->localScale().x, 1.0f);
    driver().tap(std::string(kTip) + "sureButton");
    EXPECT_EQ(answers, std::vector<int>{0});
    // The two waits lie on either side of the 0.1 s closing delay: 0.05 s after the tap is too
    // early, 0.15 s is past it.
    driver().seconds(0.05);
    EXPECT_TRUE(ui().havaTip()) << "still up";
    EXPECT_TRUE(shown("GameUIMgr/tipUI"));
    driver().seconds(0.1);
    EXPECT_FALSE(ui().havaTip());
    EXPECT_FALSE(shown("GameUIMgr/tipUI"));
}

TEST_F(TipDialogTest, OpeningAgainReplacesTheCallback) {
    boot();
    std::vector<int> calls;
    ui().openTip(TipType::mysteriousGift, [&](int) { calls.push_back(1); });
    ui().openTip(TipType::productivityAccelerate, [&](int) { calls.push_back(2); });
    driver().frames(2);
    driver().tap(std::string(kTip) + "sureButton");
    // Both callbacks write to one list, so a first callback that survived would show up as a 1.
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(text(std::string(kTip) + "msgTxt"), GameDataMgr::getInst()->getLanguageTxt(25));
}

TEST_F(TipDialogTest, AHandMadeWhileATipShowsStaysHiddenUntilTheTipCloses) {
    boot();
    ui().openTip(TipType::mysteriousGift, [](int) {});
    Guide& guide = *ui().guide;
    guide.createGuide(3, &top().node());
    ASSERT_TRUE(guide.guideClone);
    EXPECT_FALSE(guide.guideClone->activeSelf());
    driver().frames(3);
    driver().tap(std::string(kTip) + "sureButton");
    driver().seconds(0.2);
    EXPECT_TRUE(guide.guideClone->activeSelf()) << "the dialog's closing brings it back";
    EXPECT_TRUE(game().canControl);
}

} // namespace

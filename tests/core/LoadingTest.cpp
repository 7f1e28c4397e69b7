/*
 * Covers what the player sees while waiting: the loading counter, the atlas cache behind the
 * loading images, and the overlay that waits for a reward video. The counter and the overlay are
 * stepped frame by frame, because their rules are about exact frame counts. The overlay tests swap
 * the ad service for ScriptedAds, which answers from a script, and rely on the scheduler of the
 * fixture's game for the repeated checks.
 */
#include <vector>

#include "CoreTestSupport.h"
#include "platform/AdsGateway.h"
#include "core/LoadingADSPanel.h"
#include "core/LoadingScene.h"
#include "core/PPTextureManage.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace {

using engine::Node;

// However fast or slow the play scene loads, the counter shows 1 … 100 in
// order, one step at most per frame, and the scene is let in only after 100.
TEST(LoadingScreen, CountsEveryValueToHundredBeforeThePlaySceneComesIn) {
    // With 2 the scene is ready long before the counter, with 150 the counter would be done first;
    // both must give the same sequence.
    for (int loadFrames : {2, 150}) {
        SCOPED_TRACE(loadFrames);
        engine::Runtime rt;
        rt.scenes().registerScene("GameMainScreen", [](engine::Scene&) {});
        rt.scenes().setBackgroundLoadFrames(loadFrames);
        Node* node = Node::create("Loading");
        auto* logo = node->addComponent<engine::Image>();
        // The reference turns false when the loading node is destroyed with its scene, which is
        // what ends the loop below.
        engine::Ref<LoadingScene> screen = node->addComponent<LoadingScene>();
        screen->Image = logo;
        std::vector<int> shown;
        float alphaAtTen = -1;
        while (screen && shown.size() < 400) {
            rt.frames(1);
            // The scene can change during the frame just run, so the component has to be tested
            // again before it is read.
            if (!screen) break;
            shown.push_back(screen->displayProgress());
            // Keeps the first frame that shows 10; -1 marks that none has been seen.
            if (shown.back() == 10 && alphaAtTen < 0) alphaAtTen = logo->color().a;
        }
        EXPECT_EQ(rt.scenes().activeScene().name(), "GameMainScreen");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 100) << "activated before the counter reached 100";
        int previous = 0;
        for (int v : shown) {
            EXPECT_TRUE(v == previous || v == previous + 1) << previous << " then " << v;
            previous = v;
        }
        EXPECT_GE(shown.size(), 100u);
        // The fade runs three times as fast as the counter: at 10 of 100 the curve is read at 0.3.
        EXPECT_FLOAT_EQ(alphaAtTen, LoadingScene::defaultLerpCurve(0.3f));
    }
}

TEST(LoadingScreen, LogoCurveFadesInOverTheFirstThirdThenHolds) {
    EXPECT_FLOAT_EQ(LoadingScene::defaultLerpCurve(0), 0);
    EXPECT_GT(LoadingScene::defaultLerpCurve(0.5f), 0.5f); // eases out: most of the fade comes early
    EXPECT_FLOAT_EQ(LoadingScene::defaultLerpCurve(1), 1);
    // 3 is the input when the counter reaches 100; from 1 onwards the logo stays fully visible.
    EXPECT_FLOAT_EQ(LoadingScene::defaultLerpCurve(3), 1);
}

std::shared_ptr<engine::Sprite> sprite(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

TEST(AtlasCache, KeepsAnAtlasOnceAndWarnsAboutAMissingSprite) {
    engine::Runtime rt;
    const std::string path = "TexturesOnLoad/UITextureGroups";
    auto logoSprite = sprite("logo");
    rt.resources().registerAtlas(path, {logoSprite, sprite("bar")});
    auto* cache = Node::create("PPTextureManage")->addComponent<PPTextureManage>();
    // Set before the first frame, as the component reads the list when it starts.
    cache->preLoadsImgAtlas = {path};
    rt.frames(1);
    ASSERT_EQ(PPTextureManage::getInstance(), cache);
    EXPECT_TRUE(cache->hasAtlas(path)) << "preloaded at start";

    // A hit comes from what was kept, not from the resources as they are now.
    rt.resources().registerAtlas(path, {sprite("logo")});
    // Both registrations have a sprite named "logo", so only comparing pointers shows which atlas
    // answered.
    EXPECT_EQ(cache->LoadAtlasSprite(path, "logo"), logoSprite);

    coretest::LogCapture log;
    EXPECT_EQ(cache->LoadAtlasSprite(path, "wheel"), nullptr);
    // The message says that the image named wheel cannot be found in the atlas.
    EXPECT_TRUE(log.contains("图片名:wheel;在图集中找不到"));
    EXPECT_EQ(cache->LoadAtlasSprite("TexturesOnLoad/None", "logo"), nullptr);
    EXPECT_TRUE(cache->hasAtlas("TexturesOnLoad/None")) << "an empty atlas is kept too";

    cache->DeleteAtlas(path);
    EXPECT_FALSE(cache->hasAtlas(path));
    EXPECT_NE(cache->LoadAtlasSprite(path, "logo"), logoSprite) << "read again after deletion";
}

// A supervisor whose video becomes ready at a given check (never with 0).
class ScriptedAds : public AdsGateway {
public:
    // Installs itself as the ad service and removes itself when destroyed, so a local variable
    // covers exactly one test.
    explicit ScriptedAds(int readyAtCheck) : readyAt(readyAtCheck) { AdsGateway::set(this); }
    ~ScriptedAds() override { AdsGateway::set(nullptr); }
    // The count is raised before it is compared, so the first check is number 1 and 0 never
    // matches. Only that one check finds a video.
    bool HasVideoADS() override { return ++checks == readyAt; }
    void ShowADS(int adType, int place, std::function<void()> finished) override {
        shown.push_back({adType, place});
        // Called at once, as if the video had ended, so the reward falls in the same frame as the
        // check.
        finished();
    }
    int readyAt;
    int checks = 0;
    std::vector<std::pair<int, int>> shown;
};

class VideoWait : public coretest::GameMgrFixture {
protected:
    VideoWait() {
        // The game has to exist first, because the overlay puts its checks on that game's
        // scheduler.
        create();
        overlay = Node::create("LoadingADSPanel");
        panel = overlay->addComponent<LoadingADSPanel>();
        overlay->setActive(false);
    }
    // Shows the overlay as a reward dialog does and runs until it hides; returns the frames it took.
    int wait() {
        // Makes the first check straight away and plans the next; the callbacks set after it serve
        // the later checks.
        panel->OnLoading();
        panel->GACallBack = [this](int status) { statuses.push_back(status); };
        panel->_callback = [this] { ++rewards; };
        int frames = 0;
        while (overlay->activeSelf() && frames < 1000) rt.frames(1), ++frames;
        return frames;
    }
    Node* overlay = nullptr;
    LoadingADSPanel* panel = nullptr;
    int rewards = 0;
    std::vector<int> statuses;
};

TEST_F(VideoWait, GivesUpAfterSixSecondsWithoutAVideo) {
    ScriptedAds ads(0);
    const int frames = wait();
    // Checks at 0, 1, … 6 s; a frame's pass reads the counter before the frame advances it, hence the + 1.
    EXPECT_EQ(frames, 6 * 60 + 1);
    EXPECT_EQ(ads.checks, 7);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(panel->_callback) << "the reward is dropped";
    EXPECT_EQ(statuses, std::vector<int>{1});
    EXPECT_TRUE(game->scheduler().units().empty());
}

TEST_F(VideoWait, ShowsTheVideoAsSoonAsOneIsReadyAndGrantsTheReward) {
    ScriptedAds ads(3);
    const int frames = wait();
    // The third check comes two seconds after the first: 120 frames, and one more for the pass
    // that reads the due frame.
    EXPECT_EQ(frames, 2 * 60 + 1);
    EXPECT_EQ(ads.shown, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(statuses, std::vector<int>{3});
    EXPECT_TRUE(game->scheduler().units().empty());
}

TEST_F(VideoWait, HidingCancelsThePendingCheck) {
    ScriptedAds ads(0);
    panel->OnLoading();
    ASSERT_EQ(game->scheduler().units().size(), 1u);
    panel->hide();
    EXPECT_TRUE(game->scheduler().units().empty());
    // Two seconds, long enough for two more checks if hiding had left the planned one in place.
    rt.frames(120);
    EXPECT_EQ(ads.checks, 1);
}

} // namespace

/*
 * Checks the sound player against the headless audio engine, which records what was played, and
 * checks the WAV reader it loads from. The fixture builds a runtime on a temporary data directory,
 * loads the clips, creates the player and runs one frame. Calling boot() again imitates a restart,
 * because the directory and its saved settings stay. The last test needs no runtime and feeds the
 * reader WAV files built byte by byte.
 */
#include <gtest/gtest.h>

#include "tests/engine/storage/TempDataDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/MusicControl.h"
#include "platform/WavReader.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content" / "sounds";

// A headless game scene with the sound player, on a data directory that survives restarts.
class MusicControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::uniqueTempPath("music");
        std::filesystem::remove_all(dir_);
        boot();
    }
    void TearDown() override {
        // The runtime goes first, so nothing it does on closing can touch a directory already
        // deleted.
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    void boot() {
        // Destroys the old runtime before the new one is built; the assignment below alone would
        // let both exist for a moment. player_ points into the old one until create() returns.
        runtime_.reset();
        engine::RuntimeOptions options;
        options.dataDir = dir_;
        runtime_ = std::make_unique<engine::Runtime>(options);
        MusicControl::loadClips(kSounds);
        player_ = MusicControl::create();
        runtime_->frames(1); // start
    }
    std::size_t plays(const char* clip) const { return runtime_->audio().playCount(clip); }
    std::size_t effects() const {
        std::size_t n = 0;
        // Counts one-shot plays only, so starting the looping music does not disturb the tallies.
        for (const auto& r : runtime_->audio().history()) n += r.oneShot ? 1 : 0;
        return n;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    MusicControl* player_ = nullptr;
};

TEST_F(MusicControlTest, ClipsAreLoadedIntoEverySlot) {
    EXPECT_EQ(MusicControl::getInst(), player_);
    for (const auto* clip : {&player_->fashe, &player_->huishou, &player_->xiaohui, &player_->pengzhuang, &player_->thunder,
                             &player_->dogEat, &player_->buttonClick, &player_->timeDown, &player_->scoreRoll,
                             &player_->getGold}) {
        ASSERT_TRUE(*clip);
        EXPECT_GT((*clip)->seconds(), 0.03);
        EXPECT_LT((*clip)->seconds(), 1.0);
    }
    ASSERT_TRUE(player_->bgm->clip());
    EXPECT_TRUE(player_->bgm->loop());
}

TEST_F(MusicControlTest, EachTypePlaysItsClipAndTheSilentOnesNothing) {
    // Type 3 is left out on purpose: its clip is loaded, yet the type is silent, as the checks
    // after the loop confirm.
    const std::vector<std::pair<int, const char*>> audible = {{0, "fashe"},   {1, "huishou"},     {2, "pengzhuang"},
                                                              {4, "thunder"}, {5, "dogEat"},      {6, "buttonClick"},
                                                              {7, "timeDown"}, {8, "scoreRoll"}, {9, "getGold"}};
    for (const auto& [type, clip] : audible) {
        player_->playSound(type);
        EXPECT_EQ(plays(clip), 1u) << type;
    }
    const std::size_t before = effects();
    for (int type : {3, 10, -1, 99}) player_->playSound(type);
    EXPECT_EQ(effects(), before);
    EXPECT_EQ(plays("xiaohui"), 0u);
}

TEST_F(MusicControlTest, SoundSwitchStopsAndStartsTheMusicAndIsRemembered) {
    EXPECT_TRUE(player_->soundOpen);
    EXPECT_TRUE(player_->bgm->isPlaying()); // default on
    player_->CloseMusice(false);
    EXPECT_FALSE(player_->soundOpen);
    EXPECT_FALSE(player_->bgm->isPlaying());
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(runtime_->prefs().getInt("soundOpen", -1), 0);
    player_->playSound(6);
    EXPECT_EQ(plays("buttonClick"), 0u);

    boot(); // a new session starts silent
    EXPECT_FALSE(player_->soundOpen);
    EXPECT_FALSE(player_->bgm->isPlaying());
    player_->playSound(6);
    EXPECT_EQ(plays("buttonClick"), 0u);

    player_->CloseMusice(true);
    EXPECT_TRUE(player_->bgm->isPlaying()); // at once, not next frame
    EXPECT_EQ(runtime_->prefs().getInt("soundOpen", -1), 1);
    player_->playSound(6);
    EXPECT_EQ(plays("buttonClick"), 1u);
}

TEST_F(MusicControlTest, KnocksAndThunderShareOneThrottle) {
    // Frames after the first request (1/60 s each), the sound asked for, and whether it sounds.
    struct Step {
        int frame;
        int type;
        bool sounds;
        const char* why;
    };
    // At most four knocks and thunders together may sound within 0.18 s. Refused requests take no
    // place: at frame 11 the window holds frames 1, 2 and 3, so one more fits, but it would be
    // full if the refusal at frame 4 counted. At frame 14 the sound of frame 3 is 0.183 s old and
    // gone, which leaves frame 11 and room for three.
    const std::vector<Step> timeline = {
        {0, 2, true, "first"},
        {1, 4, true, "thunder shares the window"},
        {2, 2, true, "third"},
        {3, 4, true, "fourth"},
        {4, 2, false, "a fifth within 0.18 s"},
        {4, 6, true, "other sounds are never throttled"},
        {10, 4, false, "0.167 s after the first: all four still count"},
        {11, 4, true, "0.183 s: the first has left the window"},
        {11, 2, false, "four in the window again"},
        {14, 2, true, "all but the one of frame 11 have left"},
        {14, 2, true, "room for three"},
        {14, 4, true, "the third of them"},
        {14, 2, false, "full again"},
    };
    const std::int64_t start = runtime_->time().frameCount();
    for (const Step& step : timeline) {
        // Steps by the distance to an absolute frame, so errors cannot add up; steps with the same
        // frame number advance by zero and fall in the same instant.
        runtime_->frames(static_cast<int>(start + step.frame - runtime_->time().frameCount()));
        const std::size_t before = effects();
        player_->playSound(step.type);
        EXPECT_EQ(effects() - before, step.sounds ? 1u : 0u) << "frame " << step.frame << ": " << step.why;
    }
    // The times kept at the end are frame 11 and three of frame 14; expired ones were dropped, so
    // the list does not grow with play.
    EXPECT_EQ(player_->soundTimes.size(), MusicControl::kThrottleCount);
}

TEST(MusicClipFiles, DamagedFilesReadAsNothing) {
    // Silences the log for the deliberately bad files; the previous sink is put back at the end.
    const auto previous = engine::Log::setSink([](engine::Log::Level, std::string_view) {});
    const std::string good = [] {
        // The RIFF size is left at zero and the file must still parse, so the reader may not rely
        // on it.
        std::string riff = "RIFF" + std::string(4, '\0') + "WAVE";
        // The lengths are passed explicitly because the bytes contain zeros, which would end a
        // plain C string. The 16 bytes say PCM, mono, 22050 Hz, 44100 bytes a second, 2 bytes a
        // frame and 16 bits a sample.
        std::string fmt = "fmt " + std::string("\x10\0\0\0", 4) + std::string("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16);
        // Four bytes of data hold two little-endian samples, 0x0001 and 0x7fff, which read as 1
        // and 32767.
        std::string data = "data" + std::string("\x04\0\0\0", 4) + std::string("\x01\x00\xff\x7f", 4);
        return riff + fmt + data;
    }();
    const auto clip = WavReader::parse(good, "x", "test");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 32767}));
    const auto lengthOnly = WavReader::parse(good, "x", "test", /*decode=*/false);
    ASSERT_TRUE(lengthOnly);
    EXPECT_TRUE(lengthOnly->samples.empty());
    // The length comes from the headers, 2 samples at 22050 Hz, so it is known without decoding
    // the samples.
    EXPECT_DOUBLE_EQ(lengthOnly->seconds(), clip->seconds());

    std::string eightBit = good;
    // Skips the 12-byte RIFF header, the 8-byte chunk header and 14 bytes of format data to reach
    // the bits per sample; the next edit uses the same sum without the 14 to reach the format tag.
    eightBit[12 + 8 + 14] = 8;
    std::string notPcm = good;
    notPcm[12 + 8] = 3;
    std::string overlong = good;
    // The data size field starts 8 bytes from the end, before the 4 sample bytes. It now claims 64
    // bytes where 4 follow.
    overlong[good.size() - 8] = 0x40; // data chunk claims more than there is
    // The cuts leave nothing, a bare tag, a RIFF header without chunks, and a format chunk header
    // without its body. Both modes must refuse them, so skipping the decoding does not skip the
    // checks.
    for (const std::string& bad : {std::string(), std::string("RIFF"), good.substr(0, 12), eightBit, notPcm, overlong,
                                   good.substr(0, 20)})
        for (bool decode : {true, false}) EXPECT_FALSE(WavReader::parse(bad, "x", "test", decode)) << bad.size();
    EXPECT_FALSE(WavReader::read("/nonexistent/clip.wav", "x"));
    engine::Log::setSink(previous);
}

} // namespace

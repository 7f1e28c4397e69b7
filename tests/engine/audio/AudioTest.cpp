/*
 * Plays clips through a bare Runtime and checks the mixer by its play history and by the calls a
 * FakeOutput receives. A frame is 1/60 s of game time, so each expected end of a clip follows from
 * its length and the frames run. The history works without an output, while voices and live
 * volumes show only through the fake. Tests that attach a fake detach it at the end, because that
 * local object is destroyed before the runtime.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Remembers what the mixer was asked to do, voice by voice.
struct FakeOutput : AudioOutput {
    // One request to the output. A stop carries no clip or volume, and a volume change no clip;
    // those fields then hold empty or zero fillers.
    struct Call {
        std::string what;
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Call> calls;
    void play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        calls.push_back({"play", voice, clip->name, volume, loop});
    }
    void stop(int voice) override { calls.push_back({"stop", voice, "", 0, false}); }
    void setVolume(int voice, float volume) override { calls.push_back({"volume", voice, "", volume, false}); }
    // Searches from the newest call back. A negative voice matches any voice, and the result is a
    // copy, so it stays valid as more calls are added.
    std::optional<Call> last(const std::string& what, int voice = -1) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->what == what && (voice < 0 || it->voice == voice)) return *it;
        return std::nullopt;
    }
};

// The samples are all zero; only their number matters, as it sets the length. 0.5 s gives half of
// sampleRate samples.
std::shared_ptr<AudioClip> makeClip(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    // Declared first because audio refers into it and Node::create() below needs a running
    // Runtime.
    Runtime rt;
    Audio& audio = rt.audio();
    std::shared_ptr<AudioClip> click = makeClip("buttonClick", 0.5);
    std::shared_ptr<AudioClip> music = makeClip("bgm", 2.0);
    Node* node = Node::create("MusicControl");

    // The node is switched off while the source is set up. On an active node the source could wake
    // before setPlayOnAwake() was called, and the flag would come too late.
    AudioSource* source(std::shared_ptr<AudioClip> clip = nullptr, bool loop = false, bool playOnAwake = false) {
        node->setActive(false);
        auto* s = node->addComponent<AudioSource>(std::move(clip), loop);
        s->setPlayOnAwake(playOnAwake);
        node->setActive(true);
        return s;
    }
};

TEST_F(AudioTest, PlayIsRecordedAndPlaysForTheClipsLengthInGameTime) {
    auto* s = source(click);
    // Moves off frame 0, so the recorded frame number of 3 shows that it was really taken from the
    // clock.
    rt.frames(3);
    s->play();
    ASSERT_EQ(audio.history().size(), 1u) << "recorded without any output";
    EXPECT_EQ(audio.history()[0].clip, "buttonClick");
    EXPECT_EQ(audio.history()[0].frame, 3);
    EXPECT_EQ(audio.history()[0].source, "MusicControl");
    EXPECT_FALSE(audio.history()[0].oneShot);

    rt.frames(29); // 29/60 s < 0.5 s
    EXPECT_TRUE(s->isPlaying());
    // 31 frames are about 0.517 s, just past the clip's 0.5 s.
    rt.frames(2);
    EXPECT_FALSE(s->isPlaying());

    // At half speed a frame adds only 1/120 s, so the same clip now needs 60 frames.
    rt.time().setTimeScale(0.5f);
    s->play();
    rt.frames(45); // 0.375 s of game time
    EXPECT_TRUE(s->isPlaying()) << "the game clock, not real time, measures the clip";
    // 65 frames in all, about 0.54 s of game time.
    rt.frames(20);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.playCount("buttonClick"), 2u);
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedOrDisabledAndPlayOnAwakeRestartsIt) {
    FakeOutput out;
    audio.setOutput(&out);
    auto* bgm = source(music, true, true);
    ASSERT_EQ(audio.history().size(), 1u) << "playOnAwake starts it when the node becomes active";
    EXPECT_TRUE(audio.history()[0].loop);
    ASSERT_TRUE(out.last("play"));
    EXPECT_TRUE(out.last("play")->loop);
    const int voice = out.last("play")->voice;

    // Ten seconds, five times the clip's length, so only looping can keep it playing.
    rt.frames(600);
    EXPECT_TRUE(bgm->isPlaying());
    bgm->stop();
    EXPECT_FALSE(bgm->isPlaying());
    ASSERT_TRUE(out.last("stop"));
    EXPECT_EQ(out.last("stop")->voice, voice);

    bgm->play();
    node->setActive(false);
    EXPECT_FALSE(bgm->isPlaying()) << "a disabled source falls silent";
    node->setActive(true);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(out.last("play")->voice, voice) << "a source keeps its voice";
    // Once on waking, once by play() and once when the node was switched on again.
    EXPECT_EQ(audio.playCount("bgm"), 3u);
    audio.setOutput(nullptr);
}

TEST_F(AudioTest, OneShotsOverlapOnTheirOwnVoices) {
    FakeOutput out;
    audio.setOutput(&out);
    auto* s = source(music, true);
    s->setVolume(0.8f);
    s->play();
    s->playOneShot(click);
    s->playOneShot(click, 0.5f);
    // Call 0 is the loop and calls 1 and 2 are the one-shots, which the checks below rely on.
    ASSERT_EQ(out.calls.size(), 3u);
    EXPECT_NE(out.calls[1].voice, out.calls[0].voice);
    EXPECT_NE(out.calls[2].voice, out.calls[1].voice);
    EXPECT_FLOAT_EQ(out.calls[2].volume, 0.4f) << "volume times the scale";
    EXPECT_TRUE(audio.history()[1].oneShot);
    EXPECT_EQ(audio.playCount("buttonClick"), 2u);

    // The loop is ended first, so that isPlaying() can be true only through a one-shot.
    s->setLoop(false);
    s->stop();
    s->playOneShot(click);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot counts as playing";
    // All the clicks started in the same frame, so 31 frames outlast every one of them.
    rt.frames(31);
    EXPECT_FALSE(s->isPlaying());
    audio.setOutput(nullptr);
}

TEST_F(AudioTest, OneShotsCutOffTheOldestWhenEveryVoiceIsBusy) {
    FakeOutput out;
    audio.setOutput(&out);
    auto* s = source();
    // No frame runs in between, so every voice is still busy when the next one-shot asks for one.
    for (int i = 0; i < Audio::kVoiceCount; ++i) s->playOneShot(click);
    const int firstVoice = out.calls.front().voice;
    // Leaves only the calls caused by the extra one-shot: first the stop of the oldest voice, then
    // the play that takes it over.
    out.calls.clear();
    s->playOneShot(music);
    ASSERT_EQ(out.calls.size(), 2u);
    EXPECT_EQ(out.calls[0].what, "stop");
    EXPECT_EQ(out.calls[0].voice, firstVoice);
    EXPECT_EQ(out.calls[1].clip, "bgm");
    EXPECT_EQ(out.calls[1].voice, firstVoice);
    audio.setOutput(nullptr);
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
    FakeOutput out;
    audio.setOutput(&out);
    auto* s = source(music, true);
    s->play();
    const int voice = out.last("play")->voice;

    audio.setMuted(true);
    // The voice goes on at volume 0 instead of being stopped, so it can be heard again after
    // unmuting.
    EXPECT_EQ(out.last("volume", voice)->volume, 0);
    EXPECT_TRUE(s->isPlaying());
    s->playOneShot(click);
    EXPECT_EQ(audio.history().back().volume, 0) << "plays while muted are still recorded";
    // Changed while muted, so it shows only once the mute is lifted: a full source volume times
    // 0.5 gives 0.5.
    audio.setMasterVolume(0.5f);
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(out.last("volume", voice)->volume, 0.5f);

    // The source's own mute is separate from the mixer's, and lifting it brings back the same 0.5.
    s->setMute(true);
    EXPECT_EQ(out.last("volume", voice)->volume, 0);
    s->playOneShot(click);
    EXPECT_EQ(out.last("play")->volume, 0) << "a muted source's one-shots are muted too";
    s->setMute(false);
    EXPECT_FLOAT_EQ(out.last("volume", voice)->volume, 0.5f);
    audio.setOutput(nullptr);
}

TEST_F(AudioTest, ANewOutputPicksUpRunningLoops) {
    auto* s = source(music, true);
    s->play();
    FakeOutput out;
    audio.setOutput(&out);
    // The loop began before any output was attached, so this single play call is made by
    // setOutput() itself.
    ASSERT_EQ(out.calls.size(), 1u);
    EXPECT_EQ(out.calls[0].clip, "bgm");
    EXPECT_TRUE(out.calls[0].loop);
    audio.setOutput(nullptr);
}

TEST_F(AudioTest, OddRequestsAreLoggedAndPlayNothing) {
    auto* s = source();
    LogCapture log(Log::Level::Warning);
    s->play();
    s->playOneShot(nullptr);
    node->setActive(false);
    auto* disabled = s;
    disabled->setClip(click);
    disabled->play();
    EXPECT_TRUE(audio.history().empty());
    // One warning each for a source without a clip, a null one-shot and a play on a disabled
    // source. The unknown clip name is looked up after this count.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(audio.clip("none"), nullptr);
}

TEST_F(AudioTest, HistoryKeepsTheLatestPlays) {
    auto* s = source();
    auto other = makeClip("getGold", 0.1);
    // Ten clicks go in first, then exactly kHistoryLimit others, which push all ten out.
    for (std::size_t i = 0; i < Audio::kHistoryLimit + 10; ++i) s->playOneShot(i < 10 ? click : other);
    EXPECT_EQ(audio.history().size(), Audio::kHistoryLimit);
    // playCount() sees only plays still in the history, so it is no total since start-up.
    EXPECT_EQ(audio.playCount("buttonClick"), 0u) << "the oldest plays drop out first";
}

} // namespace

/*
 * Plays short generated tones through SdlAudioOutput and checks which voices report that they are
 * playing. The first sound opens the device, after which playback advances in real time, so the
 * tests sleep before asking whether a voice has ended. Unusable clips and voice numbers must leave
 * the voices silent without failing the call.
 */
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlAudioOutput.h"

namespace engine::testing {
namespace {

std::shared_ptr<AudioClip> tone(int rate, int channels, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->channels = channels;
    // The cast drops a partial frame: 22050 Hz for 0.05 s is 1102.5, which gives 1102 frames. Each
    // frame then stores the same value once per channel, interleaved.
    auto frames = static_cast<std::size_t>(rate * seconds);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.05)));
    return clip;
}

bool playingAfter(SdlAudioOutput& out, int voice, std::chrono::milliseconds wait) {
    std::this_thread::sleep_for(wait);
    return out.isPlaying(voice);
}

// Runs on a real device when there is one, on SDL's dummy driver otherwise.
TEST(AudioOutputTest, VoicesPlayStopAndEnd) {
    SdlAudioOutput out(4);
    EXPECT_FALSE(out.isOpen()) << "the device opens at the first sound, not before";
    out.play(0, tone(22050, 1, 0.05), 0.5f, false); // the game's own format: played from the clip itself
    ASSERT_TRUE(out.isOpen()) << "even without a sound card the dummy driver should open";
    EXPECT_TRUE(out.isPlaying(0));
    // The clip lasts 50 ms; the long wait leaves room for device buffering.
    EXPECT_FALSE(playingAfter(out, 0, std::chrono::milliseconds(600))) << "a one-shot ends by itself";

    out.play(1, tone(44100, 2, 0.05), 1, true); // converted to the device's rate and channels
    EXPECT_TRUE(playingAfter(out, 1, std::chrono::milliseconds(300))) << "a loop keeps playing";
    out.setVolume(1, 0.2f);
    out.stop(1);
    EXPECT_FALSE(out.isPlaying(1));

    out.play(9, tone(48000, 1, 1), 1, false); // a voice past the first four
    EXPECT_TRUE(out.isPlaying(9));
}

TEST(AudioOutputTest, DamagedClipsAreSkipped) {
    SdlAudioOutput out(2);
    auto empty = std::make_shared<AudioClip>();
    auto noChannels = tone(44100, 1, 0.1);
    noChannels->channels = 0;
    // 4410 stereo frames are 8820 samples; dropping one leaves 8819, which does not divide into
    // whole frames.
    auto ragged = tone(44100, 2, 0.1);
    ragged->samples.pop_back();
    for (const auto& clip : {empty, noChannels, ragged}) {
        out.play(0, clip, 1, false);
        EXPECT_FALSE(out.isPlaying(0));
    }
    out.play(0, nullptr, 1, false);
    out.play(-1, tone(44100, 1, 0.1), 1, false);
    // Stopping a voice that was never played must be harmless too.
    out.stop(100);
    EXPECT_FALSE(out.isPlaying(-1));
}

} // namespace
} // namespace engine::testing

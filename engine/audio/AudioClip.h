#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples. Where nothing can play it
// (headless) a clip may be read for its length alone: no samples, and
// `undecodedFrames` frames long.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::size_t undecodedFrames = 0;

    double seconds() const {
        if (channels <= 0 || sampleRate <= 0) return 0;
        const double frames =
            samples.empty() ? static_cast<double>(undecodedFrames) : static_cast<double>(samples.size()) / channels;
        return frames / sampleRate;
    }
};

} // namespace engine

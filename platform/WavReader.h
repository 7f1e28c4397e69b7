#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

// Reads the game's sound files: RIFF WAVE, 16-bit PCM, any rate and channel
// count. Anything else, or a damaged file, is logged and read as null.
// Without `decode` the clip keeps only its length, for a game nobody hears.
namespace WavReader {

std::shared_ptr<engine::AudioClip> read(const std::filesystem::path& file, std::string clipName, bool decode = true);
std::shared_ptr<engine::AudioClip> parse(std::string_view bytes, std::string clipName, std::string_view what,
                                         bool decode = true);

} // namespace WavReader

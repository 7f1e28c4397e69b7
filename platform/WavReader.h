#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

// Reads the game's sound files: RIFF WAVE, 16-bit PCM, any rate and channel
// count. Anything else, or a damaged file, is logged and read as null.
namespace WavReader {

std::shared_ptr<engine::AudioClip> read(const std::filesystem::path& file, std::string clipName);
std::shared_ptr<engine::AudioClip> parse(std::string_view bytes, std::string clipName, std::string_view what);

} // namespace WavReader

/*
 * Turns the bytes of a sound file into an AudioClip. read loads the file through BoundedFile and
 * hands the bytes to parse, which checks the 12-byte header and then walks the chunks until it
 * meets the samples. The format chunk has to come before the data chunk, since its channels, rate
 * and bits decide how the samples are taken. Each refusal goes through fail, so the log names the
 * sound and the reason.
 */
#include "platform/WavReader.h"

#include <cstdint>
#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/BoundedFile.h"

namespace WavReader {

namespace {

// The bytes go through uint8_t because a plain char may be signed and would smear its sign over
// the higher bits. The top byte is widened to 32 bits unsigned before the shift by 24, which could
// overflow an int.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::shared_ptr<engine::AudioClip> fail(std::string_view what, const char* why) {
    engine::Log::warn("sound " + std::string(what) + ": " + why);
    return nullptr;
}

} // namespace

std::shared_ptr<engine::AudioClip> parse(std::string_view bytes, std::string clipName, std::string_view what,
                                         bool decode) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail(what, "not a WAVE file");
    std::optional<std::uint16_t> channels, bits;
    std::uint32_t rate = 0;
    // Chunks follow the header, each padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return fail(what, "a chunk runs past the end");
        if (id == "fmt ") {
            if (size < 16) return fail(what, "short format chunk");
            if (le16(bytes, body) != 1) return fail(what, "not PCM");
            channels = le16(bytes, body + 2);
            rate = le32(bytes, body + 4);
            bits = le16(bytes, body + 14);
        } else if (id == "data") {
            if (!channels || !bits) return fail(what, "samples before the format");
            if (*bits != 16) return fail(what, "not 16-bit");
            if (*channels == 0 || rate == 0) return fail(what, "no channels or no rate");
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = std::move(clipName);
            clip->sampleRate = static_cast<int>(rate);
            clip->channels = *channels;
            // The checks above run in both modes, so a bad format is refused even when nothing is
            // decoded. Eight data bytes in stereo give 8 / 2 / 2 = 2 frames.
            if (!decode) {
                clip->undecodedFrames = size / 2 / *channels;
                return clip;
            }
            clip->samples.resize(size / 2);
            for (std::size_t i = 0; i < clip->samples.size(); ++i)
                clip->samples[i] = static_cast<std::int16_t>(le16(bytes, body + 2 * i));
            return clip;
        }
        // Skips the pad byte of an odd chunk: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return fail(what, "no samples");
}

std::shared_ptr<engine::AudioClip> read(const std::filesystem::path& file, std::string clipName, bool decode) {
    std::string error;
    const auto bytes = engine::BoundedFile::read(file, engine::FileKind::Sound, error);
    // An empty error text is what tells a missing file from one that could not be read.
    if (!bytes) return fail(file.string(), error.empty() ? "does not exist" : error.c_str());
    return parse(*bytes, std::move(clipName), file.string(), decode);
}

} // namespace WavReader

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The few digests and encodings the service clients sign and pack with, in
// our own code: the browser build has no OpenSSL, and both targets must sign
// the same bytes the same way.
namespace Digest {

std::array<std::uint8_t, 16> md5(std::string_view bytes);
std::array<std::uint8_t, 32> sha256(std::string_view bytes);
std::array<std::uint8_t, 32> hmacSha256(std::string_view key, std::string_view bytes);

// Standard alphabet with padding.
std::string base64Encode(std::string_view bytes);
// Nothing for text that is not whole, padded Base64 (white space is skipped).
std::optional<std::string> base64Decode(std::string_view text);

template <std::size_t N>
std::string_view view(const std::array<std::uint8_t, N>& digest) {
    return {reinterpret_cast<const char*>(digest.data()), N};
}

} // namespace Digest

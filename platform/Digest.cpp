/*
 * Computes MD5, SHA-256, HMAC-SHA256 and Base64 over byte strings held whole in memory. Both
 * hashes run the padded message through in 64-byte blocks, mixing each block into a running state
 * that becomes the digest. The HMAC is built from sha256 alone. The functions share only constant
 * tables, so calls do not affect each other.
 */
#include "platform/Digest.h"

#include <bit>
#include <cctype>
#include <vector>

namespace Digest {

namespace {

using Block = std::array<std::uint8_t, 64>;

// Both hashes pad alike: a one bit, zeros, then the bit length in the last 8 bytes.
std::vector<std::uint8_t> padded(std::string_view bytes, bool bigEndianLength) {
    // The one bit is added even when the message already fills a block. "abc" pads to 3 + 1 + 52 +
    // 8 = 64 bytes, but 56 bytes grow to 57, are filled up to 120 and end at 128.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    // Widened before the multiplication, so the bit count does not wrap where size_t has 32 bits.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    out.push_back(0x80);
    while (out.size() % 64 != 56) out.push_back(0);
    // For "abc" the length is 24 bits: MD5 gets 18 00 00 00 00 00 00 00 in hex, SHA-256 the same
    // bytes reversed.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (bigEndianLength ? 56 - 8 * i : 8 * i)));
    return out;
}

constexpr std::array<std::uint32_t, 64> kMd5Sine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four rotations for each group of 16 steps, used in turn. Step 21 reads index (21 / 16) * 4 + 21
// % 4 = 5, a rotation by 9.
constexpr std::array<int, 16> kMd5Shift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr std::array<std::uint32_t, 64> kSha256Round = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c) {
    // '=' is not in the alphabet and gives -1 too, which is how base64Decode refuses padding in
    // the wrong place.
    const auto at = kBase64.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::array<std::uint8_t, 16> md5(std::string_view bytes) {
    std::array<std::uint32_t, 4> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto data = padded(bytes, false);
    for (std::size_t at = 0; at < data.size(); at += 64) {
        std::array<std::uint32_t, 16> m{};
        // MD5 reads its words low byte first: 61 62 63 80 becomes 0x80636261.
        for (int i = 0; i < 16; ++i)
            for (int b = 0; b < 4; ++b) m[i] |= static_cast<std::uint32_t>(data[at + 4 * i + b]) << (8 * b);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            // Each group of 16 steps has its own mixing function and its own order of message
            // words in g. Steps 16, 32 and 48 start at words 1, 5 and 0.
            if (i < 16) f = (b & c) | (~b & d), g = i;
            else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
            else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
            else f = c ^ (b | ~d), g = (7 * i) % 16;
            // Worked out before the shuffle below, which overwrites the a and b it needs. The sums
            // are meant to wrap at 32 bits.
            const std::uint32_t next = b + std::rotl(a + f + kMd5Sine[i] + m[g], kMd5Shift[(i / 16) * 4 + i % 4]);
            a = d, d = c, c = b, b = next;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d;
    }
    std::array<std::uint8_t, 16> out{};
    for (int i = 0; i < 16; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
}

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
    std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto data = padded(bytes, true);
    for (std::size_t at = 0; at < data.size(); at += 64) {
        std::array<std::uint32_t, 64> w{};
        // SHA-256 reads its words high byte first: 61 62 63 80 becomes 0x61626380.
        for (int i = 0; i < 16; ++i)
            for (int b = 0; b < 4; ++b) w[i] = (w[i] << 8) | data[at + 4 * i + b];
        // Each new word uses the ones 16, 15, 7 and 2 places back, so the loop has to run upwards.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on a copy, because the block's result is added to the state from before
        // it.
        auto v = h;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
            const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + choice + kSha256Round[i] + w[i];
            const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
            const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            // Shifts from the top down so that no value is overwritten before it is copied. t1 and
            // majority already hold what they need from the old order, and v[4] now holds the old
            // v[3], to which t1 is added.
            for (int k = 7; k > 0; --k) v[k] = v[k - 1];
            v[4] += t1;
            v[0] = t1 + s0 + majority;
        }
        for (int k = 0; k < 8; ++k) h[k] += v[k];
    }
    std::array<std::uint8_t, 32> out{};
    // High byte first, the reverse of md5: byte 5 is h[1] >> 16.
    for (int i = 0; i < 32; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

// Hashes the key block and message, then the key block and that digest, each time with the key
// block masked by a different constant.
std::array<std::uint8_t, 32> hmacSha256(std::string_view key, std::string_view bytes) {
    // A key longer than the block is hashed first.
    std::string block = key.size() > 64 ? std::string(view(sha256(key))) : std::string(key);
    // The block is at most 64 bytes here, so this only appends zeros and never cuts a key short.
    block.resize(64, '\0');
    std::string inner(block), outer(block);
    for (char& c : inner) c = static_cast<char>(c ^ 0x36);
    for (char& c : outer) c = static_cast<char>(c ^ 0x5c);
    const auto innerDigest = sha256(inner + std::string(bytes));
    return sha256(outer + std::string(view(innerDigest)));
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for every three bytes begun: 4 bytes need 4 * (6 / 3) = 8.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0);
        // n bytes fill n + 1 digits and '=' takes the remaining places. "M" is 0x4D, so v is
        // 0x4D0000, its digits are 19 and 16, and the result is "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        // Padding only at the very end: "x===" and "xx=x" are not Base64.
        const int padding = last ? (clean[i + 3] == '=') + (clean[i + 2] == '=' && clean[i + 3] == '=') : 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // A padded place counts as zero bits. "TQ==" has padding 2, so v is 0x4D0000 again and
            // a single byte, "M", comes out below.
            const int digit = k >= 4 - padding ? 0 : base64Value(clean[i + k]);
            if (digit < 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(digit);
        }
        for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

} // namespace Digest

/*
 * Checks the MD5, SHA-256, HMAC-SHA256 and Base64 functions of Digest in two ways: against fixed
 * known answers, and against OpenSSL on generated input of each length from 0 to 300 bytes. Known
 * answers are compared as hex text, the OpenSSL results as raw bytes.
 */
#include "platform/Digest.h"

#include <random>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

template <std::size_t N>
std::string hex(const std::array<std::uint8_t, N>& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The high half of the byte goes first, so 0xba becomes "ba".
    for (auto b : digest) out += {kHex[b >> 4], kHex[b & 15]};
    return out;
}

// The published vectors, including inputs across the 55/56/64-byte padding edges.
TEST(Digest, HashesMatchThePublishedVectors) {
    struct Case { std::string input, md5, sha256; };
    // A million bytes are exactly 15625 blocks of 64, so the padding needs a block of its own. The
    // 56-byte input above also spills over, since 56 + 1 + 8 exceeds 64.
    const std::string million(1'000'000, 'a');
    for (const Case& c : std::vector<Case>{
             {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             {million, "7707d6ae4e027c70eea2a935c2296f21", "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        EXPECT_EQ(hex(Digest::md5(c.input)), c.md5) << c.input.size() << " bytes";
        EXPECT_EQ(hex(Digest::sha256(c.input)), c.sha256) << c.input.size() << " bytes";
    }
}

// RFC 4231: a short key, and a key longer than the block (hashed first).
TEST(Digest, HmacSha256MatchesTheRfcCases) {
    EXPECT_EQ(hex(Digest::hmacSha256(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(hex(Digest::hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(hex(Digest::hmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// Every length around the block edges, against OpenSSL, the desktop build's former signer.
TEST(Digest, AgreesWithOpenSslOnEveryLengthUpTo300Bytes) {
    // The fixed seed gives the same bytes on each run, so a failure at some length can be
    // repeated.
    std::mt19937 rng(7);
    for (std::size_t n = 0; n <= 300; ++n) {
        // Key lengths run from 0 to 96 and start over at n = 97, which covers an empty key, one of
        // exactly 64 bytes and longer ones that must be hashed first.
        std::string bytes(n, '\0'), key(n % 97, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        for (char& c : key) c = static_cast<char>(rng());
        // Reused by all three calls; each sets length anew, 16 for MD5 and 32 for SHA-256, and
        // only that many bytes are compared.
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_md5(), nullptr);
        EXPECT_EQ(Digest::view(Digest::md5(bytes)), std::string_view(reinterpret_cast<char*>(md), length)) << n;
        EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_sha256(), nullptr);
        EXPECT_EQ(Digest::view(Digest::sha256(bytes)), std::string_view(reinterpret_cast<char*>(md), length)) << n;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
             bytes.size(), md, &length);
        EXPECT_EQ(Digest::view(Digest::hmacSha256(key, bytes)), std::string_view(reinterpret_cast<char*>(md), length)) << n;
        // Decoding empty text yields no value, so at n = 0 the fallback "?" is the expected result
        // instead of an empty string.
        EXPECT_EQ(Digest::base64Decode(Digest::base64Encode(bytes)).value_or("?"), n ? bytes : "?") << n;
    }
}

TEST(Digest, Base64FollowsRfc4648AndRefusesBrokenText) {
    // Lengths 1 to 6 go twice through the three endings: two padding signs, one, none.
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Digest::base64Encode(plain), encoded);
        EXPECT_EQ(Digest::base64Decode(encoded), plain);
    }
    EXPECT_EQ(Digest::base64Decode("Zm9v\nYmFy"), "foobar"); // white space is skipped
    // In order: no text, a group of three characters, a character outside the alphabet, a lone
    // character with only 6 bits, data after padding inside a group, a second group after padding,
    // and a byte beyond ASCII in a group of correct length.
    for (const char* broken : {"", "Zm9", "Zm9v!", "Z===", "Zm=v", "Zg==Zg==", "Zm9\xff"})
        EXPECT_EQ(Digest::base64Decode(broken), std::nullopt) << broken;
}

} // namespace

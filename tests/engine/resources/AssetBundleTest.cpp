/*
 * Checks that a package written to disk loads back as the same JSON assets, that broken packages
 * and URLs fail with a telling error, and that URLs turn into local paths. Packages come from
 * AssetBundle::write where a real file is wanted, and from framed() where a test needs control
 * over the text or the announced size. They are loaded through Resources, at once with
 * loadBundleNow or over several frames with loadBundle, and the outcome is read from the request,
 * which holds a bundle or an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Runtime.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetUrl.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using nlohmann::json;
using testsupport::LogCapture;
using testsupport::TempDataDir;

namespace {

// A package around arbitrary text, framed by hand: the header, then a zlib
// stream with one stored (uncompressed) block and its Adler-32 checksum.
std::string framed(const std::string& text, std::uint32_t announced = 0) {
    // Writes n bytes, least significant first, for the header and the block lengths.
    const auto le = [](std::uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
        return out;
    };
    // In Adler-32, a sums the bytes starting from 1 and b sums the values of a, both modulo 65521.
    // For "{}" a goes 124, 249 and b goes 124, 373, so the checksum is 373 * 65536 + 249.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : text) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    // A stored block gives its length in 16 bits, so the text must not exceed 65535 bytes.
    const auto n = static_cast<std::uint16_t>(text.size());
    // The header takes ten bytes: four of magic, two of version and four of unpacked size. An
    // announced size of 0 means the true one.
    std::string out = "BWPK" + le(1, 2) + le(announced ? announced : static_cast<std::uint32_t>(text.size()), 4);
    // Two bytes of zlib header, then a 1 for a last, stored block. The length is followed by its
    // complement, which must match for the block to be valid.
    out += std::string("\x78\x01\x01", 3) + le(n, 2) + le(static_cast<std::uint16_t>(~n), 2) + text;
    // zlib puts the checksum's most significant byte first, the reverse of le().
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(adler >> shift));
    return out;
}

// The json type turns a brace list into an object only if each item is a pair led by a string.
// Here rows becomes an array of two objects, the second without languageLst.
const json kTable = {{"rows", {{{"id", 1}, {"languageLst", {"中文", "English", "日本語"}}}, {{"id", 2}}}}};

class AssetBundleTest : public ::testing::Test {
protected:
    // Must come before rt, which is built from its options and is destroyed before it.
    TempDataDir dir;
    Runtime rt{dir.options()};

    std::filesystem::path package(const std::string& name) {
        const auto file = dir.path / name;
        EXPECT_TRUE(AssetBundle::write(file, "language", kTable, {{"extra", json{{"k", 3}}}}));
        return file;
    }
    std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string writeBytes(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. An existing file is replaced.
        std::ofstream(dir.path / name, std::ios::binary) << bytes;
        return (dir.path / name).string();
    }
};

TEST_F(AssetBundleTest, WriteThenLoadGivesTheSameAssets) {
    const auto file = package("language.assetbundle");
    EXPECT_EQ(bytesOf(file).substr(0, 4), "BWPK");

    auto req = rt.resources().loadBundleNow("file://" + file.string());
    ASSERT_TRUE(req->succeeded()) << req->error;
    EXPECT_EQ(req->progress, 1);
    EXPECT_EQ(req->bundle->name(), "language");
    EXPECT_EQ(req->bundle->mainAsset(), kTable);
    ASSERT_NE(req->bundle->asset("extra"), nullptr);
    EXPECT_EQ(*req->bundle->asset("extra"), (json{{"k", 3}}));
    EXPECT_EQ(req->bundle->asset("missing"), nullptr);
}

TEST_F(AssetBundleTest, AsyncLoadCompletesOverTheNextFramesForAWaitingRoutine) {
    const auto file = package("with space%.assetbundle");
    // The space and the percent sign are escaped as %20 and %25, and must be decoded to find the
    // file.
    auto req = rt.resources().loadBundle("file://" + dir.path.string() + "/with%20space%25.assetbundle");
    EXPECT_FALSE(req->isDone) << "never finished inside the call";

    struct Loader : Component {};
    auto* loader = Node::create("loader")->addComponent<Loader>();
    std::int64_t doneFrame = -1;
    json main;
    // A named lambda: the coroutine refers to its captures, which must outlive it.
    auto waitForPackage = [&]() -> Routine {
        co_await waitUntil([&] { return req->isDone; });
        doneFrame = rt.time().frameCount();
        main = req->bundle ? req->bundle->mainAsset() : json();
    };
    loader->startRoutine("load", waitForPackage());

    // The load takes two frames and stands at half after the first. The third frame lets the
    // routine see isDone even if it was checked before the load finished in the second.
    rt.frames(1);
    EXPECT_FALSE(req->isDone);
    EXPECT_FLOAT_EQ(req->progress, 0.5f);
    rt.frames(1);
    EXPECT_TRUE(req->succeeded()) << req->error;
    rt.frames(1);
    EXPECT_GE(doneFrame, 2);
    EXPECT_EQ(main, kTable);
}

TEST_F(AssetBundleTest, DamagedPackagesFailWithAClearError) {
    const std::string good = bytesOf(package("good.assetbundle"));
    std::string badVersion = good;
    // Offset 4 is the low byte of the version, right behind the magic.
    badVersion[4] = 9;
    std::string flipped = good;
    // This offset lies past the ten header bytes, so the damage falls in the zlib stream.
    flipped[good.size() / 2 + 6] ^= 0x5a;
    // The framed() cases carry a correct checksum, so their errors come from the size or the JSON.
    // Around "{}" the stream has 2 bytes of zlib header, 5 of block header, 2 of text and 4 of
    // checksum, 13 in all. Deflate reaches at most about 1032 to 1, so 500 bytes are possible from
    // 13 but a megabyte is not.
    struct Case {
        const char* label;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "empty"},
        {"short", "BWP", "shorter than its header"},
        {"bad magic", "PKZIP" + good.substr(5), "bad magic"},
        {"version", badVersion, "unsupported package version 9"},
        {"truncated zlib", good.substr(0, good.size() - 8), "truncated"},
        {"header only", good.substr(0, 10), "truncated"},
        {"damaged zlib", flipped, "damaged"},
        {"not JSON", framed("this is not json"), "not JSON"},
        {"wrong shape", framed(R"({"name": "x", "assets": []})"), "lacks name, mainAsset or assets"},
        {"size lies", framed("{}", 500), "shorter than announced"},
        {"size too small", framed(R"({"a": 1})", 2), "larger than announced"},
        // Refused from the header alone: nothing is allocated for the claim.
        {"claims a megabyte", framed("{}", 1u << 20), "more than its 13 compressed bytes can hold"},
        {"claims 256 MiB", framed("{}", 256u << 20), "announces 268435456 bytes"},
        {"nested too deep", framed(std::string(30000, '[') + std::string(30000, ']')), "nested deeper than"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log(Log::Level::Error);
        auto req = rt.resources().loadBundleNow(writeBytes("case.assetbundle", c.bytes));
        EXPECT_TRUE(req->isDone) << c.label;
        EXPECT_EQ(req->bundle, nullptr) << c.label;
        EXPECT_NE(req->error.find(c.error), std::string::npos) << c.label << ": " << req->error;
        EXPECT_TRUE(log.contains(Log::Level::Error, req->error)) << c.label;
    }
}

// If framed() itself were wrong, the cases built with it could be refused for its mistakes instead
// of their own.
TEST_F(AssetBundleTest, TheFramingHelperMakesPackagesTheReaderAccepts) {
    std::string error;
    auto bundle = AssetBundle::decode(framed(R"({"name": "n", "mainAsset": [1, 2], "assets": {}})"), error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->mainAsset(), json::array({1, 2}));
}

TEST(AssetUrlTest, FileUrlsAndPlainPaths) {
    // Escapes are decoded byte by byte: %E4%B8%AD gives the three UTF-8 bytes of one character.
    const std::pair<const char*, const char*> good[] = {
        {"file:///data/app/assets/Unit.assetbundle", "/data/app/assets/Unit.assetbundle"},
        {"file://localhost/tmp/a.assetbundle", "/tmp/a.assetbundle"},
        {"file:///tmp/with%20space/%E4%B8%AD.bin", "/tmp/with space/中.bin"},
        {"file:///tmp/100%25", "/tmp/100%"},
        {"/opt/beltworks/Android/lvupExp.assetbundle", "/opt/beltworks/Android/lvupExp.assetbundle"},
    };
    for (const auto& [url, path] : good) {
        std::string error;
        const auto resolved = AssetUrl::toPath(url, error);
        ASSERT_TRUE(resolved) << url << ": " << error;
        EXPECT_EQ(*resolved, std::filesystem::path(path)) << url;
    }
    // An escape needs two hex digits. %00 has them but is refused too, since a path cannot contain
    // a zero byte.
    const std::pair<const char*, const char*> bad[] = {
        {"jar:file:///data/app.apk!/assets/Android/language.assetbundle", "unsupported URL"},
        {"https://example.com/Unit.assetbundle", "unsupported URL"},
        {"relative/Unit.assetbundle", "unsupported URL"},
        {"file://otherhost/share/a.bin", "not an absolute local file"},
        {"file:///tmp/bad%2", "bad percent escape"},
        {"file:///tmp/bad%zz", "bad percent escape"},
        {"file:///tmp/nul%00", "bad percent escape"},
    };
    for (const auto& [url, message] : bad) {
        std::string error;
        EXPECT_FALSE(AssetUrl::toPath(url, error)) << url;
        EXPECT_NE(error.find(message), std::string::npos) << url << ": " << error;
    }
}

TEST_F(AssetBundleTest, UnsupportedOrMissingUrlsFailTheRequest) {
    LogCapture log(Log::Level::Error);
    auto jar = rt.resources().loadBundle("jar:file:///app.apk!/assets/Android/language.assetbundle");
    auto missing = rt.resources().loadBundle("file://" + (dir.path / "nope.assetbundle").string());
    // One frame is enough for both failures, where a good load takes two.
    rt.frames(1);
    EXPECT_TRUE(jar->isDone);
    EXPECT_EQ(jar->bundle, nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "unsupported URL"));
    EXPECT_TRUE(missing->isDone);
    EXPECT_NE(missing->error.find("no such file"), std::string::npos) << missing->error;
}

} // namespace

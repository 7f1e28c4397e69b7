/*
 * Opens zlib at run time and checks that a function or library that is not there gives null and an
 * error text naming it.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/device/SharedLibrary.h"

using namespace engine;

namespace {

TEST(SharedLibraryTest, FindsFunctionsAndSaysWhatIsMissing) {
    SharedLibrary zlib("libz.so.1");
    ASSERT_TRUE(zlib.loaded()) << zlib.error();
    // decltype takes the signature from the zlib header, so the pointer found can be called like
    // the linked function.
    auto* version = zlib.function<decltype(zlibVersion)>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), zlibVersion()) << "the same library the game links";
    EXPECT_TRUE(zlib.error().empty());

    EXPECT_EQ(zlib.function<void()>("noSuchFunction"), nullptr);
    EXPECT_NE(zlib.error().find("noSuchFunction"), std::string::npos) << zlib.error();

    SharedLibrary missing("libbeltworks-missing.so.9");
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.error().find("libbeltworks-missing.so.9"), std::string::npos) << missing.error();
    // Looking up a function in a library that failed to load gives null too.
    EXPECT_EQ(missing.function<void()>("anything"), nullptr);
}

} // namespace

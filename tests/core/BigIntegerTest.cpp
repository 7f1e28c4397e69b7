/*
 * Pins down the big integer that carries the game's money: parsing and printing, exact arithmetic,
 * powers, narrowing to 32 bits and the size limit. Operands and results are mostly written as
 * decimal text, since many of them do not fit a built-in type. Bad text and results that are too
 * large must throw, each with its own exception type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "core/BigInteger.h"

namespace {

BigInteger big(const char* text) { return BigInteger(text, 10); }

TEST(BigInteger, ParsesDecimalTextAndPrintsItCanonically) {
    struct Case { const char* text; const char* printed; };
    // Minus zero, leading zeros and surrounding white space are accepted on input but do not come
    // back in the printed form.
    const Case cases[] = {
        {"0", "0"}, {"-0", "0"}, {"007", "7"}, {"  42\t\n", "42"}, {"-123", "-123"},
        {"123456789012345678901234567890123456789012345678901234567890", "123456789012345678901234567890123456789012345678901234567890"},
    };
    for (const auto& c : cases) EXPECT_EQ(big(c.text).ToString(), c.printed) << c.text;
    // Written as a subtraction to keep the argument an int: 2147483648 does not fit one, so the
    // plain literal would be a long before the minus is applied.
    EXPECT_EQ(BigInteger(-2147483647 - 1).ToString(), "-2147483648");
    EXPECT_EQ(BigInteger(9223372036854775807L).ToString(), "9223372036854775807");
}

TEST(BigInteger, BadTextThrowsWithTheConstructorMessage) {
    // White space is allowed around a number but not inside it or alone, and a plus sign is
    // refused although a minus is fine.
    for (const char* text : {"", "   ", "-", "+5", "12a", "1 2", "0x10", "--1", "1.5"}) {
        try {
            big(text);
            // Without this line, text that is wrongly accepted would pass unnoticed, because the
            // checks in the handler would not run.
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid string in constructor.") << text;
        }
    }
}

TEST(BigInteger, ArithmeticIsExactAndDivisionTruncatesTowardZero) {
    EXPECT_EQ(big("99999999999999999999") + BigInteger(1), big("100000000000000000000"));
    EXPECT_EQ(BigInteger(5) - BigInteger(8), BigInteger(-3));
    EXPECT_EQ(big("123456789123456789") * big("1000000000"), big("123456789123456789000000000"));
    // -3.5 becomes -3, where rounding down would give -4.
    EXPECT_EQ(BigInteger(-7) / BigInteger(2), BigInteger(-3));
    EXPECT_EQ(BigInteger(7) / BigInteger(-2), BigInteger(-3));
    EXPECT_EQ(-BigInteger(4), BigInteger(-4));
    EXPECT_TRUE(BigInteger(-1) < BigInteger(0));
    EXPECT_TRUE(big("1000000000000000000000") > big("999999999999999999999"));
    EXPECT_TRUE(BigInteger(3) <= BigInteger(3));
    EXPECT_TRUE(BigInteger(3) != BigInteger(4));
}

TEST(BigInteger, PowBySquaring) {
    struct Case { int base; int n; const char* result; };
    // An exponent of zero or below gives 1 instead of a fraction or an error. The two powers of -2
    // check the sign for an odd and an even exponent.
    const Case cases[] = {
        {10, 0, "1"}, {10, -3, "1"}, {10, 1, "10"}, {2, 10, "1024"}, {3, 5, "243"}, {-2, 3, "-8"}, {-2, 4, "16"},
        {1000, 7, "1000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigInteger(c.base).pow(c.n).ToString(), c.result) << c.base << "^" << c.n;
    EXPECT_EQ(BigInteger(10).pow(600).ToString(), "1" + std::string(600, '0'));
}

TEST(BigInteger, IntValueKeepsTheLowest32BitsAndWraps) {
    struct Case { const char* value; int low; };
    // 4294967301 is 2^32 + 5 and so keeps 5. 1000000000000 leaves 3567587328 modulo 2^32, which
    // read as a signed int is -727379968.
    const Case cases[] = {
        {"5", 5}, {"-5", -5}, {"2147483647", INT_MAX}, {"2147483648", INT_MIN}, {"4294967295", -1},
        {"4294967301", 5}, {"-4294967301", -5}, {"-2147483648", INT_MIN}, {"1000000000000", -727379968},
    };
    for (const auto& c : cases) EXPECT_EQ(big(c.value).IntValue(), c.low) << c.value;
}

TEST(BigInteger, ResultsBeyond2240BitsThrowInsteadOfWrapping) {
    const BigInteger top = BigInteger(2).pow(2239);
    // The inner subtraction has to come first: top + top is already 2^2240 and would throw before
    // the 1 is taken away.
    EXPECT_NO_THROW(top + (top - BigInteger(1))) << "2^2240 - 1 is the largest magnitude";
    EXPECT_THROW(top * BigInteger(2), std::overflow_error);
    EXPECT_THROW(BigInteger(2).pow(2240), std::overflow_error);
    // The limit applies to the magnitude, so -2^2240 is refused as well, unlike in two's
    // complement, which has one extra negative value.
    EXPECT_THROW(-top - top, std::overflow_error);
    EXPECT_NO_THROW(BigInteger(10).pow(674)) << "the game's values reach about 674 digits";
    // 2^2240 has 675 digits and starts with 2, so 10^674 fits and 10^675 does not. The text is
    // well formed, hence overflow_error and not invalid_argument.
    EXPECT_THROW(big(("1" + std::string(675, '0')).c_str()), std::overflow_error);
    EXPECT_THROW(BigInteger(1) / BigInteger(0), std::overflow_error);
}

} // namespace

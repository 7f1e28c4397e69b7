#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

// Gold, prices and experience: an immutable signed integer of 2240 bits.
// Every operation is exact; a result that does not fit throws
// std::overflow_error instead of wrapping, so a runaway value is noticed.
class BigInteger {
public:
    using Value = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
        2240, 2240, boost::multiprecision::signed_magnitude, boost::multiprecision::checked, void>>;

    BigInteger() = default;
    BigInteger(int value) : value_(value) {}
    BigInteger(long value) : value_(value) {}
    BigInteger(long long value) : value_(value) {}
    // Decimal text: surrounding white space, an optional "-", then digits.
    // Anything else throws std::invalid_argument("Invalid string in constructor.").
    BigInteger(std::string_view text, int radix);
    explicit BigInteger(std::string_view text) : BigInteger(text, 10) {}

    BigInteger operator+(const BigInteger& o) const { return BigInteger(Value(value_ + o.value_)); }
    BigInteger operator-(const BigInteger& o) const { return BigInteger(Value(value_ - o.value_)); }
    BigInteger operator*(const BigInteger& o) const { return BigInteger(Value(value_ * o.value_)); }
    // Truncates toward zero; dividing by zero throws.
    BigInteger operator/(const BigInteger& o) const { return BigInteger(Value(value_ / o.value_)); }
    BigInteger operator-() const { return BigInteger(Value(-value_)); }

    bool operator==(const BigInteger& o) const { return value_ == o.value_; }
    std::strong_ordering operator<=>(const BigInteger& o) const {
        int c = value_.compare(o.value_);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    // this^n by squaring; 1 for n <= 0.
    BigInteger pow(int n) const;
    // The lowest 32 bits of the two's complement form, as a signed int (wraps).
    int IntValue() const;
    std::string ToString() const { return value_.str(); }
    bool isNegative() const { return value_.sign() < 0; }

    const Value& value() const { return value_; }

private:
    explicit BigInteger(Value value) : value_(std::move(value)) {}
    Value value_;
};

#pragma once
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

// Gold, prices and experience: an immutable signed integer of 2240 bits.
// Every operation is exact; a result that does not fit throws
// std::overflow_error instead of wrapping, so a runaway value is noticed.
// The value lives inside the object (no allocation); only BigInteger.cpp
// sees the multiprecision type that fills it.
class BigInteger {
public:
    BigInteger();
    BigInteger(int value);
    BigInteger(long value);
    BigInteger(long long value);
    // Decimal text: surrounding white space, an optional "-", then digits.
    // Anything else throws std::invalid_argument("Invalid string in constructor.").
    BigInteger(std::string_view text, int radix);
    explicit BigInteger(std::string_view text) : BigInteger(text, 10) {}
    BigInteger(const BigInteger& o);
    BigInteger& operator=(const BigInteger& o);
    ~BigInteger();

    BigInteger operator+(const BigInteger& o) const;
    BigInteger operator-(const BigInteger& o) const;
    BigInteger operator*(const BigInteger& o) const;
    // Truncates toward zero; dividing by zero throws.
    BigInteger operator/(const BigInteger& o) const;
    BigInteger operator-() const;

    bool operator==(const BigInteger& o) const;
    std::strong_ordering operator<=>(const BigInteger& o) const;

    // this^n by squaring; 1 for n <= 0.
    BigInteger pow(int n) const;
    // The lowest 32 bits of the two's complement form, as a signed int (wraps).
    int IntValue() const;
    std::string ToString() const;
    bool isNegative() const;

private:
    // The multiprecision value, defined in BigInteger.cpp.
    struct Repr;
    explicit BigInteger(Repr&& repr);
    Repr& repr();
    const Repr& repr() const;

    // Room for the 2240-bit checked integer; BigInteger.cpp checks that it fits.
    static constexpr std::size_t kStorageSize = 304;
    static constexpr std::size_t kStorageAlign = 16;
    alignas(kStorageAlign) unsigned char storage_[kStorageSize];
};

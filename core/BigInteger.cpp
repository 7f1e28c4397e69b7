/*
 * Implements a signed decimal-friendly big integer on a fixed 2240-bit Boost number, enough for
 * about 674 digits. The number lives inside the object's own raw storage_, so callers of the
 * header need not see Boost. The other constructors go through the one that takes a Repr, and the
 * operators read both operands through repr() and return a new object. The type is checked, so a
 * result that does not fit throws instead of wrapping.
 */
#include "core/BigInteger.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

#include <boost/multiprecision/cpp_int.hpp>

namespace {

using Value = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    2240, 2240, boost::multiprecision::signed_magnitude, boost::multiprecision::checked, void>>;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

[[noreturn]] void invalid() { throw std::invalid_argument("Invalid string in constructor."); }

} // namespace

struct BigInteger::Repr {
    Value value;
};

// storage_ is plain bytes in which a Repr was created by placement new; launder yields a valid
// pointer to that object. Use it only between construction and destruction.
BigInteger::Repr& BigInteger::repr() { return *std::launder(reinterpret_cast<Repr*>(storage_)); }
const BigInteger::Repr& BigInteger::repr() const { return *std::launder(reinterpret_cast<const Repr*>(storage_)); }

BigInteger::BigInteger(Repr&& r) {
    // Repr is complete only in this file, so this is where the sizes promised by the header can be
    // checked. Widening Value may require larger storage.
    static_assert(sizeof(Repr) <= kStorageSize && alignof(Repr) <= kStorageAlign, "BigInteger storage too small");
    new (storage_) Repr(std::move(r));
}

BigInteger::BigInteger() : BigInteger(Repr{}) {}
BigInteger::BigInteger(int value) : BigInteger(Repr{Value(value)}) {}
BigInteger::BigInteger(long value) : BigInteger(Repr{Value(value)}) {}
BigInteger::BigInteger(long long value) : BigInteger(Repr{Value(value)}) {}
BigInteger::BigInteger(const BigInteger& o) : BigInteger(Repr(o.repr())) {}

BigInteger& BigInteger::operator=(const BigInteger& o) {
    // The storage already holds a live Repr, so it is assigned to, not constructed again.
    repr() = o.repr();
    return *this;
}

// Placement new has no automatic counterpart, so the Repr must be destroyed by hand.
BigInteger::~BigInteger() { repr().~Repr(); }

// Accepts surrounding whitespace and one leading minus; empty text, a plus sign or a space after
// the minus throws. Delegating to the default constructor first means the Repr exists, and is
// destroyed properly, if parsing throws.
BigInteger::BigInteger(std::string_view text, int radix) : BigInteger() {
    if (radix != 10) throw std::invalid_argument("BigInteger: only radix 10 is supported");
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) invalid();
    // Nine digits at a time keeps parsing cheap; the checked type throws on overflow.
    static const Value billion(1000000000);
    Value v;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = std::min<std::size_t>(9, text.size() - i);
        // Nine digits are the limit for 32 bits: chunk reaches at most 999999999 and scale
        // 1000000000, while ten digits could overflow.
        std::uint32_t chunk = 0, scale = 1;
        for (std::size_t j = 0; j < n; ++j) {
            char c = text[i + j];
            if (c < '0' || c > '9') invalid();
            chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
            scale *= 10;
        }
        // "12345678901" is read as 123456789, then "01" with chunk 1 and scale 100, giving
        // 123456789 * 100 + 1. The scale counts digits, so zeros at the start of a chunk are kept.
        v = v * (n == 9 ? billion : Value(scale)) + chunk;
        i += n;
    }
    repr().value = negative ? Value(-v) : v;
}

BigInteger BigInteger::operator+(const BigInteger& o) const { return BigInteger(Repr{repr().value + o.repr().value}); }
BigInteger BigInteger::operator-(const BigInteger& o) const { return BigInteger(Repr{repr().value - o.repr().value}); }
BigInteger BigInteger::operator*(const BigInteger& o) const { return BigInteger(Repr{repr().value * o.repr().value}); }
// Division truncates towards zero, so -7 / 2 gives -3; a zero divisor throws.
BigInteger BigInteger::operator/(const BigInteger& o) const { return BigInteger(Repr{repr().value / o.repr().value}); }
BigInteger BigInteger::operator-() const { return BigInteger(Repr{-repr().value}); }

bool BigInteger::operator==(const BigInteger& o) const { return repr().value == o.repr().value; }

std::strong_ordering BigInteger::operator<=>(const BigInteger& o) const {
    const int c = repr().value.compare(o.repr().value);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// Halves the exponent and squares, so pow(5) is pow(2) squared times the base, three
// multiplications in all. Zero and negative exponents both give 1, whatever the base.
BigInteger BigInteger::pow(int n) const {
    if (n <= 0) return BigInteger(1);
    if (n == 1) return *this;
    BigInteger half = pow(n / 2);
    BigInteger result = half * half;
    return n % 2 ? result * *this : result;
}

// Keeps the low 32 bits in two's complement and never throws for large values: 4294967301 gives 5,
// and 2147483648 gives -2147483648.
int BigInteger::IntValue() const {
    const Value& v = repr().value;
    // The mask is applied to the magnitude because the checked type refuses bitwise operations on
    // negative values.
    Value masked = abs(v) & Value(0xFFFFFFFFu);
    auto low = static_cast<std::uint32_t>(masked);
    // Restores the sign in two's complement: for -4294967301 low is 5, and ~5 + 1 reads as -5.
    if (v.sign() < 0) low = ~low + 1u;
    return static_cast<int>(low);
}

std::string BigInteger::ToString() const { return repr().value.str(); }

bool BigInteger::isNegative() const { return repr().value.sign() < 0; }

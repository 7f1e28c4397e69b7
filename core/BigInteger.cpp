#include "core/BigInteger.h"

#include <stdexcept>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

[[noreturn]] void invalid() { throw std::invalid_argument("Invalid string in constructor."); }

} // namespace

BigInteger::BigInteger(std::string_view text, int radix) {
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
        std::uint32_t chunk = 0, scale = 1;
        for (std::size_t j = 0; j < n; ++j) {
            char c = text[i + j];
            if (c < '0' || c > '9') invalid();
            chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
            scale *= 10;
        }
        v = v * (n == 9 ? billion : Value(scale)) + chunk;
        i += n;
    }
    value_ = negative ? Value(-v) : v;
}

BigInteger BigInteger::pow(int n) const {
    if (n <= 0) return BigInteger(1);
    if (n == 1) return *this;
    BigInteger half = pow(n / 2);
    BigInteger result = half * half;
    return n % 2 ? result * *this : result;
}

int BigInteger::IntValue() const {
    Value masked = abs(value_) & Value(0xFFFFFFFFu);
    auto low = static_cast<std::uint32_t>(masked);
    if (value_.sign() < 0) low = ~low + 1u;
    return static_cast<int>(low);
}

#pragma once
// Numbers as the command line and the script take them: plain decimals only. An optional minus sign, digits,
// and an optional fraction after a point ("12", "-3", "0.25", ".5", "2."). No '+', exponent, hex, inf or nan,
// no spaces or other bytes around it, so "0x10" or "0.1<NUL>junk" are refused instead of half read. Each caller
// states the range it can honour; a number outside it is refused too.
#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace backends {

// True when `text` has the plain form above (whole numbers: no point).
bool IsPlainNumber(std::string_view text, bool allowFraction);

// Reads a plain decimal within [min, max]; false (out untouched) otherwise.
bool ParsePlainNumber(std::string_view text, double min, double max, double& out);

// Reads a plain whole number within [min, max]; false (out untouched) otherwise.
template <class T>
bool ParsePlainWhole(std::string_view text, T min, T max, T& out) {
    static_assert(std::is_integral_v<T>);
    if (!IsPlainNumber(text, false)) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace backends

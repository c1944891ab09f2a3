/*
 * Checks the written form of a number before converting it, so forms from_chars would accept by
 * itself, such as "1e5" or "inf", are refused first.
 */
#include "platform/backends/plain_number.h"

#include <cmath>

namespace backends {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsPlainNumber(std::string_view text, bool allowFraction) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Counts digits on both sides of the point together, so ".5" and "2." pass with one digit
    // each, while "-" and "." have none and fail.
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (allowFraction && i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    return digits > 0 && i == text.size();
}

bool ParsePlainNumber(std::string_view text, double min, double max, double& out) {
    if (!IsPlainNumber(text, true)) return false;
    double value = 0;
    // from_chars ignores the locale, unlike strtod; a huge digit string is out of range, not infinity.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min || value > max)
        return false;
    out = value;
    return true;
}

}  // namespace backends

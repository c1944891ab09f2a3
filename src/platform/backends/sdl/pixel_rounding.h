#pragma once
// std::round and std::ceil for float, exact, without the library call the baseline x86-64 instruction set needs
// for them (they run for every vertex and twice for every row of every triangle the software renderer fills).
#include <cmath>

namespace backends::sdl {

// Beyond 2^23 every float is a whole number already.
inline constexpr float WHOLE_FROM = 8388608.0f;

// As std::round: halves away from zero.
inline float RoundHalfAway(float x) {
    if (!(std::fabs(x) < WHOLE_FROM)) return x;  // whole already, or NaN
    const float t = static_cast<float>(static_cast<int>(x));
    const float frac = x - t;  // exact for |x| < 2^23
    if (frac >= 0.5f) return t + 1.0f;
    if (frac <= -0.5f) return t - 1.0f;
    return t;
}

// As std::ceil, as an int; values past the int range are held at +-2^30 (far outside any surface).
inline int CeilToInt(float x) {
    if (!(x > -1073741824.0f)) return -1073741824;  // also NaN
    if (!(x < 1073741824.0f)) return 1073741824;
    const int t = static_cast<int>(x);
    return static_cast<float>(t) < x ? t + 1 : t;
}

}  // namespace backends::sdl

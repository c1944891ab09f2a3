/*
 * Computes a tween's eased progress with one switch over closed-form curves. An Out curve is its
 * In curve turned about the centre, mostly written with u = 1 - t, and an InOut curve joins a
 * half-size copy of each at t = 0.5. The bounce family is built from a single helper,
 * detail::OutBounce.
 */
#pragma once
// Easing curves: the standard Penner set. EaseValue(ease, t) maps progress t in [0, 1] to eased progress; every
// curve gives exactly 0 at t = 0 and 1 at t = 1 (Back and Elastic overshoot in between). Pure functions, no state.
#include <cmath>
#include <cstdint>

namespace tween {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// Counts by the last enumerator, so InOutBounce has to stay at the end of Ease.
inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

namespace detail {
inline constexpr float PI = 3.14159265358979f;
// Makes InBack dip to about -0.1 near t = 0.42.
inline constexpr float BACK_OVERSHOOT = 1.70158f;
// InOutBack halves its curve's height, so the larger factor is needed to keep the overshoot near
// 0.1.
inline constexpr float BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525f;
// Radians per unit of the scaled time: with 10 * t one full swing takes 0.3 of the tween, and with
// 20 * t the in-out value gives 0.225.
inline constexpr float ELASTIC_PERIOD = 2 * PI / 3;
inline constexpr float ELASTIC_PERIOD_IN_OUT = 2 * PI / 4.5f;

// Four parabolas that meet at 1, with low points of 0, 0.75, 0.9375 and 0.984375. For t = 0.5 the
// second applies: the shifted t is about -0.045, giving 0.765625.
inline float OutBounce(float t) {
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) { t -= 1.5f / D; return N * t * t + 0.75f; }
    if (t < 2.5f / D) { t -= 2.25f / D; return N * t * t + 0.9375f; }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
// A radicand that rounding takes below zero yields 0 instead of NaN.
inline float Sqrt0(float v) { return std::sqrt(v > 0 ? v : 0); }
}  // namespace detail

// Inline so the tween step loop can fold the switch into its own body. The ends are pinned, so a finished
// tween lands exactly on its end value whatever rounding the curve's formula has.
inline float EaseValue(Ease ease, float t) {
    using namespace detail;
    // The exponential curves need this pin for more than rounding: InExpo's formula gives 2^-10,
    // about 0.001, at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return (1 - std::cos(PI * t)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - u * u;
        // The factor makes both halves reach 0.5 in the middle; it doubles with each higher power,
        // up to 16 for the quintic.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - u * u * u * u * u;
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc: return 1 - Sqrt0(1 - t * t);
        case Ease::OutCirc: return Sqrt0(1 - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - Sqrt0(1 - 4 * t * t)) / 2 : (Sqrt0(1 - 4 * u * u) + 1) / 2;
        case Ease::InBack: return (BACK_OVERSHOOT + 1) * t * t * t - BACK_OVERSHOOT * t * t;
        case Ease::OutBack: return 1 - (BACK_OVERSHOOT + 1) * u * u * u + BACK_OVERSHOOT * u * u;
        case Ease::InOutBack: {
            constexpr float C = BACK_OVERSHOOT_IN_OUT;
            if (t < 0.5f) return (4 * t * t * ((C + 1) * 2 * t - C)) / 2;
            const float v = 2 * t - 2;
            return (v * v * ((C + 1) * v + C) + 2) / 2;
        }
        case Ease::InElastic:
            // The 10.75 shift puts the sine at -1 when t = 1, so the curve arrives at 1; in the
            // in-out form 11.125 does the same at t = 0.5.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC_PERIOD);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC_PERIOD) + 1;
        case Ease::InOutElastic: {
            const float s = std::sin((20 * t - 11.125f) * ELASTIC_PERIOD_IN_OUT);
            return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace tween

/*
 * Supplies plain value types and small float helpers, nearly all defined inline and free of shared
 * state. Operations return new values, apart from the compound assignments on the vectors.
 * Matrices multiply column vectors, so in a product the right-hand factor acts first; rotation,
 * scale and inverse all rely on that convention. Interpolation is left unclamped throughout, and
 * equality operators compare exactly, with Approximately there for tolerant float comparison.
 */
#pragma once
// Small value types shared by the engine layer: vectors, colours, rectangles and a 3x3 rotation matrix.
// Coordinates follow the engine convention: x to the right, y up, z away from the viewer.
#include <algorithm>
#include <cmath>

namespace engine {

// Pi / 180; the trigonometric functions take radians while the engine's angles are in degrees.
constexpr float DEG2RAD = 0.017453292f;
constexpr float RAD2DEG = 57.29578f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison by component, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector of length 1e-12 or less yields (0,0), which avoids dividing by zero; callers must
    // expect a result that is not of unit length.
    Vector2 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A t outside 0 to 1 extrapolates: from (0,0) to (4,2), t = 1.5 gives (6,3).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets a Vector2 be passed where a Vector3 is expected, landing on z = 0; the way back is
    // explicit through xy(), since it loses z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the usual engine types
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Color {
    // A default colour is opaque white, not transparent black; Clear() gives the latter.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels, without premultiplying, and t is not clamped.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB or 0xRRGGBBAA-style bytes.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Takes separate components, 255 mapping to 1; values outside 0 to 255 are not clamped.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Row-major 3x3 matrix; used for rotation and scale of the transform chain.
struct Matrix3 {
    // Defaults to the identity, which lets the builders below fill in only the cells that differ
    // from it.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    static Matrix3 Identity() { return {}; }
    static Matrix3 Scale(Vector3 s) {
        Matrix3 r;
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
        return r;
    }
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Matrix3 FromEuler(Vector3 deg) {
        // Each angle is converted once, and its sine and cosine fill one single-axis matrix below.
        float cx = std::cos(deg.x * DEG2RAD), sx = std::sin(deg.x * DEG2RAD);
        float cy = std::cos(deg.y * DEG2RAD), sy = std::sin(deg.y * DEG2RAD);
        float cz = std::cos(deg.z * DEG2RAD), sz = std::sin(deg.z * DEG2RAD);
        Matrix3 rx, ry, rz;
        rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
        ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
        rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
        // The rightmost factor acts first, hence z, x, y. With only z = 90 the vector (1,0,0)
        // becomes (0,1,0), a counter-clockwise turn with y up; with only y = 90, (0,0,1) becomes
        // (1,0,0).
        return ry * rx * rz;
    }
    // Row of this by column of o. The order matters: (a * b) * v equals a * (b * v) up to
    // rounding, so b is applied to v first.
    Matrix3 operator*(const Matrix3& o) const {
        Matrix3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vector3 operator*(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // Expansion along the first row. It is the signed volume factor: Scale({2,3,4}) gives 24, and
    // mirroring one axis makes it negative.
    float Determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
    Matrix3 Inverse() const {
        float d = Determinant();
        Matrix3 r;
        // A flattened matrix has no inverse, so the result is all zeros and maps every finite
        // vector to the origin. The limit is absolute: a uniform scale of 1e-7 has determinant
        // 1e-21 and already counts as flat, while 0.01 gives 1e-6 and is inverted.
        if (std::fabs(d) < 1e-20f) return Scale({0, 0, 0});
        float id = 1.0f / d;
        // The nine cells are the transposed cofactors divided by the determinant; the swapped
        // indices are the transposition, so row 0 here uses cofactors of column 0.
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * id;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * id;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * id;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * id;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * id;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * id;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * id;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * id;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * id;
        return r;
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Not clamped: Lerp(2, 6, 1.5) is 8. Pass t through Clamp01 where overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// the default eps accepts only equal values there; pass a larger eps for large numbers.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

}  // namespace engine

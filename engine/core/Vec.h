/*
 * Small value types for 2D and 3D vectors and colours, with the scalar helpers that go with them.
 * Operators return a new value or change the left side in place. Vec2 and Vec3 convert into each
 * other silently, so a function that takes one accepts the other, and z can be lost on the way.
 * Results are not clamped outside Clamp and Clamp01, so colour arithmetic can leave 0..1.
 */
#pragma once
#include <cmath>

namespace engine {

/// 2D vector of 32-bit floats.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, with no tolerance, so values reached by different sums may not be equal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing,
        // so callers must expect zero back.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// 3D vector of 32-bit floats; game positions keep z at 0.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines designers know
    // Drops z, so a Vec3 that passes through a Vec2 comes back with z at 0.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Colour of four floats in 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Rgba&) const = default;
    /// From 0xRRGGBB and an alpha in 0..1.
    static constexpr Rgba Hex(unsigned rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0; bits above the
        // lowest 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is not clamped: t = 2 between 0 and 1 gives 2.
    static constexpr Rgba Lerp(Rgba a, Rgba b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Rgba operator*(Rgba o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

namespace math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
// Needs lo <= hi. A NaN fails both tests and comes back as NaN.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace math

}  // namespace engine

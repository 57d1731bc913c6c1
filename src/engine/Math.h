// Small value types of the 3-D world: vectors, rotations and colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison of the floats, with no tolerance, so values reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(Right, Up) is Forward, and swapping the two flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t is clamped, so the result never runs past either end: from 0 to 8, t = 0.25 gives 2 and t
    // = 1.5 gives 8.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A vector too short to have a usable direction becomes zero instead of being divided by a
        // length near zero.
        return m > 1e-6f ? *this / m : Zero();
    }
};

// A rotation with vector part x, y, z and scalar part w. Rotating a vector, Inverse and
// EulerAngles rely on unit length, which nothing here restores after a long chain of products.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual game convention).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;

    // Combines two rotations: (a * b) * v equals a * (b * v), so the right-hand one is applied
    // first.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2(q x (q x v))
        Vector3 q{x, y, z};
        // Holding 2(q x v) in t saves a cross product. For 90 degrees about Up, q is (0, 0.707, 0)
        // and w 0.707: Forward gives t = (1.414, 0, 0), t * w adds (1, 0, 0), the last cross adds
        // (0, 0, -1), and the result is Right.
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Compares components, so q and its negation count as different although they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

// The axis may have any length above Normalized's cutoff. The half angle is needed because
// rotating a vector applies the quaternion twice.
inline Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

inline Quaternion Quaternion::Euler(Vector3 d) {
    // The rightmost factor acts first, which gives the order z, x, y. EulerAngles depends on this
    // exact order, so change the two together.
    return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
           AngleAxis(d.z, Vector3::Forward());
}

inline Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() above (y-x-z order), angles in [0, 360).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    // asin only yields -90 to 90 degrees, so other pitches come back as an equivalent triple:
    // Euler(100, 0, 0) reads back as about (80, 180, 180).
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Brings -30 to 330. The second loop also catches a tiny negative angle whose sum with 360
    // rounds to 360 itself, and makes it 0.
    auto wrap = [](float r) {
        float deg = r * kRad2Deg;
        while (deg < 0)
            deg += 360.0f;
        while (deg >= 360.0f)
            deg -= 360.0f;
        return deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha like the other channels, with t clamped to 0..1.
    static Color Lerp(Color p, Color q, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
};

// A colour with 8-bit channels.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine

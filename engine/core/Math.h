/*
 * Defines the value types for points, directions, colours and 2D affine maps, plus the scalar
 * functions they and their callers share. The types are plain floats copied by value, and short
 * operations are inline here while longer ones are only declared. Vector equality and
 * normalisation use the shared tolerances below, whereas colours compare exactly. An affine map
 * places 2D points, and maps are chained by multiplication with the right-hand one applied first.
 */
#pragma once
// Small vector and scalar helpers. Geometry is 2D with z kept as a value.
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
// Compared with a squared distance, so it corresponds to a distance of about 1e-5.
constexpr float EPSILON_SQR = 1e-10f;   // vectors this close (squared) compare equal
// Compared with a plain length, unlike the constant above.
constexpr float NORMALIZE_MIN = 1e-5f;  // shorter vectors normalise to zero

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Approximate equality is not transitive: a == b and b == c do not guarantee a == c, so it
    // does not suit hashing or keyed lookup.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < EPSILON_SQR; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // The threshold also prevents a division by zero; callers must expect a zero vector back
        // for a tiny input.
        return m > NORMALIZE_MIN ? Vector2{x / m, y / m} : Vector2{};
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Clamps t to 0..1, so it never runs past either end: t of 1.5 gives b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // The normal must have unit length, or the result is scaled wrongly. Reflecting (1, -1) off
    // (0, 1) gives (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Signed angle in degrees, counter-clockwise positive, -180..180.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Steps by a distance, not a fraction; a step that would reach or pass the target returns the
    // target itself.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    // Shortens long vectors and keeps their direction: (3, 4) limited to 2 becomes (1.2, 1.6).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converting from Vector2 sets z to 0, so a round trip through Vector2 loses the original z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine the game was written for
    // Implicit, so passing a Vector3 where a Vector2 is expected drops z without a cast.
    constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // z counts here, so two points at the same x and y but different depth are unequal.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < EPSILON_SQR; }
    bool operator!=(Vector3 o) const { return !(*this == o); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > NORMALIZE_MIN ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right cross up is forward (0, 0, 1), and swapping the operands negates the
    // result.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // z is interpolated along with x and y, and t is clamped to 0..1.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    static float Angle(Vector3 from, Vector3 to);
    // Signed angle about an axis, degrees.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The distance includes z, so a difference in depth uses up part of maxDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Rotates current towards target by at most maxRadians in angle and maxMagnitudeDelta in length.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
    // Alpha defaults to 1, so a colour built from three channels is opaque.
    float r = 0, g = 0, b = 0, a = 1;  // values above 1 are allowed (brightening)
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact comparison without the tolerance the vectors use, so colours reached by different
    // arithmetic may differ.
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    // Alpha is scaled too: white times 0.5 is half transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Multiplies channel by channel, so white leaves the other colour unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // No channel is clamped, alpha included: white plus black has alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Only t is clamped; channels above 1 in the inputs carry through to the result.
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};

// A 2D affine map: [a c tx; b d ty]. z is carried alongside, never through a matrix.
struct Affine2D {
    // The defaults form the identity map. (a, b) is the image of the x axis and (c, d) that of the
    // y axis.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and offsets, which have no position.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Applies o first, then this map, so order matters: a translation by (5, 0) times a scale of 2
    // sends (1, 0) to (7, 0).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Signed area scale: negative when the map mirrors, near zero when it flattens the plane and
    // has no true inverse.
    float Determinant() const { return a * d - b * c; }
    // Inverse of a degenerate map collapses to the translation-only inverse instead of dividing by zero.
    Affine2D Inverse() const;
    // Builds a map that scales, then rotates counter-clockwise by degrees, then translates.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

namespace Mathf {
constexpr float Infinity = std::numeric_limits<float>::infinity();
// NaN fails both comparisons and is returned unchanged, so this does not filter it out.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Goes past the ends when t is outside 0..1: from 0 to 10, t of 1.5 gives 15.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }  // 0 counts as positive
inline float Abs(float v) { return std::fabs(v); }
// If either argument is NaN the comparison fails and b is returned; Max behaves the same way.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float a, float b) { return std::pow(a, b); }
// Rounds half to even, as the game's rounding expects (2.5 -> 2, 3.5 -> 4).
float Round(float v);
int RoundToInt(float v);
// Rounds towards negative infinity, so -1.5 gives -2, where SafeTruncate would give -1.
int FloorToInt(float v);
int CeilToInt(float v);
// Wraps t into 0..length for a positive length; a length of 0 returns 0.
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed turn in degrees, above -180 and up to 180.
float DeltaAngle(float current, float target);
// Turns the short way round; the result can lie outside 0..360, so compare angles through
// DeltaAngle.
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
// Clamps t, then eases with 3t^2 - 2t^3, which is flat at both ends: t of 0.25 becomes 0.15625.
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
// Truncates towards zero after clamping into int range; NaN gives 0. Never undefined.
int SafeTruncate(float v);
}  // namespace Mathf

}  // namespace eng

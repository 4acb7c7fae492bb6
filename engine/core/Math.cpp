/*
 * Implements the longer vector, affine and scalar helpers. Vector code works on squared lengths
 * where it can and handles tiny lengths before dividing. The angle helpers in Mathf build on
 * Repeat, which wraps a value into one turn, and the integer conversions all end in SafeTruncate.
 * Vector angles are in degrees, except that RotateTowards takes radians.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length vector has no direction, so the angle is reported as 0 instead of dividing by
    // zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * RAD2DEG;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    // The 2D cross product is positive when to lies counter-clockwise of from; parallel vectors
    // count as positive.
    float sign = (from.x * to.y - from.y * to.x) >= 0 ? 1.0f : -1.0f;
    return unsignedAngle * sign;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // Stops exactly on the target instead of overshooting. A negative maxDelta skips the second
    // test and moves away from the target.
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * RAD2DEG;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // Only the sign of this product is used, so the axis need not be unit length.
    float s = Dot(axis, Cross(from, to));
    return s >= 0 ? unsignedAngle : -unsignedAngle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    float curLen = current.magnitude();
    float tarLen = target.magnitude();
    float newLen = Mathf::MoveTowards(curLen, tarLen, maxMagnitudeDelta);
    // Directions are meaningless at near-zero length, so this case moves in a straight line
    // instead of rotating.
    if (curLen < NORMALIZE_MIN || tarLen < NORMALIZE_MIN) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / curLen;
    Vector3 to = target / tarLen;
    float dot = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(dot);
    if (angle <= maxRadians || angle < 1e-7f) return to * newLen;
    // Rotate in the plane spanned by from and to (z axis when both lie in the plane).
    Vector3 axis = Cross(from, to);
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3(0, 0, 1);
    axis = axis.normalized();
    float s = std::sin(maxRadians), c = std::cos(maxRadians);
    // Rodrigues' rotation formula; the last term vanishes when the axis is perpendicular to from.
    Vector3 rotated = from * c + Cross(axis, from) * s + axis * (Dot(axis, from) * (1 - c));
    return rotated.normalized() * newLen;
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-20f) return {1, 0, 0, 1, -tx, -ty};
    float id = 1.0f / det;
    Affine2D r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // Uses the inverted linear part, so r.a to r.d must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * DEG2RAD;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales, then rotates, then translates: with 90 degrees and scale (2, 1), the point (1, 0)
    // lands at t + (0, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace Mathf {

float Round(float v) { return std::nearbyint(v); }  // default FE_TONEAREST: half to even

int RoundToInt(float v) { return SafeTruncate(std::nearbyint(v)); }
int FloorToInt(float v) { return SafeTruncate(std::floor(v)); }
int CeilToInt(float v) { return SafeTruncate(std::ceil(v)); }

int SafeTruncate(float v) {
    // NaN must be caught first: it fails both range tests and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float Repeat(float t, float length) {
    if (length == 0) return 0;
    // Floor makes negatives wrap upwards, so Repeat(-30, 360) is 330. The clamp absorbs rounding
    // at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full cycle is twice the length: PingPong(5, 3) wraps to 5 in a cycle of 6 and comes back
    // to 1.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    // Takes the short way round: from 350 to 10 gives 20, from 10 to 350 gives 340 and then -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Unwraps the target next to current: 350 towards 10 by 5 aims at 370 and returns 355.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360);
    if (delta > 180) delta -= 360;
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + delta * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1 - t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 near 1000, and a small fixed floor
    // covers values near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace Mathf
}  // namespace eng

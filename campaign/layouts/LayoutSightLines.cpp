/*
 * Tests whether a soldier can be seen from the lookout by running straight segments from the eye
 * to his chest and then his head. Hidden builds the segments and words the answer, and
 * FirstBlocker tries the layout's shapes one by one with a ball or a box test. No state is kept
 * between calls.
 */
#include "campaign/layouts/LayoutSightLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/math/Quaternion.h"

namespace {

// The segment's part [lo, hi] (0..1) inside the slab |p + t d| <= half on one axis; false when it misses.
bool ClipSlab(float p, float d, float half, float& lo, float& hi) {
    // A segment parallel to the slab stays inside or outside for its whole length, and dividing by
    // so small a d would be meaningless.
    if (std::abs(d) < 1e-7f) return std::abs(p) <= half;
    float t0 = (-half - p) / d;
    float t1 = (half - p) / d;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    return lo <= hi;
}

// The shape's half extents in its own turned frame: a cylinder's size y is already half its height.
Vector3 HalfExtents(const Layout::Shape& s) {
    if (s.kind == PrimitiveType::Cylinder) return {s.size.x * 0.5f, s.size.y, s.size.z * 0.5f};
    return s.size * 0.5f;
}

bool CrossesBall(const Layout::Shape& s, const Vector3& from, const Vector3& to) {
    const float radius = std::max({s.size.x, s.size.y, s.size.z}) * 0.5f;
    const Vector3 d = to - from;
    const float length2 = Vector3::Dot(d, d);
    // The point of the segment nearest the centre, held between the two ends; a segment of no
    // length uses its start.
    const float t = length2 > 0.0f ? std::clamp(Vector3::Dot(s.at - from, d) / length2, 0.0f, 1.0f) : 0.0f;
    return (from + d * t - s.at).magnitude() < radius;
}

bool CrossesBox(const Layout::Shape& s, const Vector3& from, const Vector3& to) {
    // Moving both ends into the shape's own frame makes a turned box axis-aligned, so three slab
    // tests are enough. Each axis narrows lo and hi further, and the box is hit when some stretch
    // is left after the third. Starting from 0 and 1 leaves out shapes beyond either end.
    const Quaternion undo = Quaternion::Inverse(Quaternion::Euler(s.turn));
    const Vector3 p = undo * (from - s.at);
    const Vector3 d = undo * (to - from);
    const Vector3 half = HalfExtents(s);
    float lo = 0.0f;
    float hi = 1.0f;
    return ClipSlab(p.x, d.x, half.x, lo, hi) && ClipSlab(p.y, d.y, half.y, lo, hi) &&
           ClipSlab(p.z, d.z, half.z, lo, hi);
}

std::string Where(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

const Layout::Shape* LayoutSightLines::FirstBlocker(const Layout& layout, const Vector3& from,
                                                    const Vector3& to) {
    // The answer is the first hit in list order, which need not be the one nearest to the eye.
    for (const Layout::Shape& s : layout.shapes) {
        const bool crosses =
            s.kind == PrimitiveType::Sphere ? CrossesBall(s, from, to) : CrossesBox(s, from, to);
        if (crosses) return &s;
    }
    return nullptr;
}

std::string LayoutSightLines::Hidden(const Layout& layout, const Vector3& feet, const char* what) {
    const Vector3 eye = layout.spawn + Vector3(0, kEyeHeight, 0);
    for (const auto& [part, height] : {std::pair{"chest", kChestHeight}, std::pair{"head", kHeadHeight}}) {
        if (const Layout::Shape* s = FirstBlocker(layout, eye, feet + Vector3(0, height, 0)))
            return "\"" + s->name + "\" hides the " + part + " of " + what + " at " + Where(feet);
    }
    return {};
}

/*
 * Turns an image's settings into quads or triangles in a draw list. AddImageGeometry chooses the
 * path by type: nine slices, a cut-off quad, a fan of triangles, or one plain quad. Positions and
 * texture coordinates are cut by the same shares, so a partial fill uncovers the picture instead
 * of squeezing it. The helpers keep no state and rely on the entry point having rejected empty
 * areas.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <array>

#include "platform/math/Mathf.h"

namespace {
// Maps a point of the area to the matching point of the uv rectangle; a side without length maps
// to the uv's start.
Vector2 UvAt(const Rect& area, const Rect& uv, Vector2 p) {
    const float u = area.width > 0 ? (p.x - area.x) / area.width : 0.0f;
    const float v = area.height > 0 ? (p.y - area.y) / area.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

Rect Fit(const Rect& area, const Sprite& sprite) {
    // Kept in proportion: as large as fits, centred.
    const float aspect = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1.0f;
    // Tries the full width first and falls back to the full height. A 2:1 sprite in a 300 by 100
    // area would be 150 high, so it becomes 200 by 100.
    float w = area.width, h = area.width / aspect;
    if (h > area.height) h = area.height, w = area.height * aspect;
    return Rect(area.center().x - w * 0.5f, area.center().y - h * 0.5f, w, h);
}

// Cuts the sprite into a 3 by 3 grid whose corners keep their size while the middle stretches. The
// border array is read as left, bottom, right, top. The sprite must have a texture, since its size
// divides the borders.
void Sliced(DrawList2D& list, const Rect& area, const Sprite& sprite, Color32 color, float pixelsPerUnit) {
    const Rect uv = sprite.uvRect();
    const float texW = static_cast<float>(sprite.texture->width()),
                texH = static_cast<float>(sprite.texture->height());
    const float k = pixelsPerUnit;
    // Borders never take more than half the area each way.
    const float left = std::min(sprite.border[0] * k, area.width * 0.5f),
                right = std::min(sprite.border[2] * k, area.width * 0.5f);
    const float bottom = std::min(sprite.border[1] * k, area.height * 0.5f),
                top = std::min(sprite.border[3] * k, area.height * 0.5f);
    const std::array<float, 4> xs{area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
    const std::array<float, 4> ys{area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
    // The uv borders are not limited as the drawn ones are, so in a small area the border art is
    // squashed rather than cut off.
    const std::array<float, 4> us{uv.xMin(), uv.xMin() + sprite.border[0] / texW,
                                  uv.xMax() - sprite.border[2] / texW, uv.xMax()};
    const std::array<float, 4> vs{uv.yMin(), uv.yMin() + sprite.border[1] / texH,
                                  uv.yMax() - sprite.border[3] / texH, uv.yMax()};
    // Cells without size are skipped: in an area 30 wide with borders of 20, both are limited to
    // 15 and the middle column vanishes.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
                list.AddQuad(Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]), color,
                             sprite.texture.get(),
                             Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]));
}

void Linear(DrawList2D& list, const Rect& area, const Rect& uv, const Image& image, Color32 color,
            const Texture* tex) {
    const float f = image.fillAmount();
    Rect part = area, partUv = uv;
    const bool horizontal = image.fillMethod() == Image::FillMethod::Horizontal;
    // Compared with exactly 1, without the wrapping that radial fills apply.
    const bool fromEnd = image.fillOrigin() == 1;  // right, or top
    if (horizontal) {
        // With a fill of 0.25 over x 0 to 200, the part is 50 wide; starting from the right it
        // begins at 150 and shows the last quarter of the uv.
        part.width = area.width * f, partUv.width = uv.width * f;
        if (fromEnd) part.x = area.xMax() - part.width, partUv.x = uv.xMax() - partUv.width;
    } else {
        part.height = area.height * f, partUv.height = uv.height * f;
        if (fromEnd) part.y = area.yMax() - part.height, partUv.y = uv.yMax() - partUv.height;
    }
    if (part.width > 0 && part.height > 0) list.AddQuad(part, color, tex, partUv);
}

// Where a ray from `c` at `angle` degrees leaves the rectangle.
Vector2 Boundary(const Rect& r, Vector2 c, float angle) {
    // Takes the nearest of the edges the ray is heading for. The centre must lie inside or on the
    // rectangle, or a distance could be negative. Tiny components are left out so that a ray
    // parallel to an edge does not divide by almost zero. From the middle of a 100 by 100 area,
    // angle 0 gives t = 50, the middle of the right edge.
    const Vector2 d{Mathf::Cos(angle * Mathf::Deg2Rad), Mathf::Sin(angle * Mathf::Deg2Rad)};
    float t = Mathf::Infinity;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * (t == Mathf::Infinity ? 0.0f : t);
}

// Collects angles along the sweep, sorts them, and joins neighbouring boundary points to the
// centre as triangles.
void Radial(DrawList2D& list, const Rect& area, const Rect& uv, const Image& image, Color32 color,
            const Texture* tex) {
    // The remainder keeps the sign in C++, so -1 gives -1 + 4 = 3 and the table index stays in
    // 0..3.
    const int o = ((image.fillOrigin() % 4) + 4) % 4;
    const bool cw = image.fillClockwise();
    Vector2 centre = area.center();
    float start = 0, sweep = 360;
    // Start angles (degrees, counter-clockwise from +x) by origin, for clockwise and counter-clockwise fills.
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial90: {
            const Vector2 corners[4] = {
                area.min(), {area.xMin(), area.yMax()}, area.max(), {area.xMax(), area.yMin()}};
            // Each start lies along an edge, so the quarter turn stays inside: from the
            // bottom-left corner, clockwise runs from 90 down to 0 and counter-clockwise from 0 up
            // to 90.
            static constexpr float kCw[4] = {90, 0, -90, 180}, kCcw[4] = {0, -90, 180, 90};
            centre = corners[o], start = cw ? kCw[o] : kCcw[o], sweep = 90;
            break;
        }
        case Image::FillMethod::Radial180: {
            const Vector2 edges[4] = {{area.center().x, area.yMin()},
                                      {area.xMin(), area.center().y},
                                      {area.center().x, area.yMax()},
                                      {area.xMax(), area.center().y}};
            // The same idea for a half turn about an edge's midpoint: from the bottom, clockwise
            // runs from 180 down to 0.
            static constexpr float kCw[4] = {180, 90, 0, -90}, kCcw[4] = {0, -90, 180, 90};
            centre = edges[o], start = cw ? kCw[o] : kCcw[o], sweep = 180;
            break;
        }
        default: {
            static constexpr float kStart[4] = {-90, 180, 90, 0};  // bottom, left, top, right
            start = kStart[o];
            break;
        }
    }
    // Negative means clockwise. A half-filled Radial90 from the bottom-left corner has total -45
    // and runs from 90 to 45.
    const float total = sweep * image.fillAmount() * (cw ? -1.0f : 1.0f);
    if (Mathf::Abs(total) < 1e-3f) return;
    // Steps of at most 3 degrees, plus the rectangle's corners, so edges and corners stay straight.
    std::array<float, 256> angles{};
    std::size_t n = 0;
    // A full turn gives 120 steps and so 121 angles. The loop's limit keeps four slots free for
    // the corners added afterwards.
    const int steps = std::max(1, static_cast<int>(Mathf::Abs(total) / 3.0f));
    for (int i = 0; i <= steps && n < angles.size() - 4; ++i)
        angles[n++] = start + total * static_cast<float>(i) / static_cast<float>(steps);
    for (const Vector2& corner :
         {area.min(), area.max(), Vector2(area.xMin(), area.yMax()), Vector2(area.xMax(), area.yMin())}) {
        const Vector2 d = corner - centre;
        // For Radial90 one corner is the centre itself and has no direction.
        if (d.sqrMagnitude() < 1e-6f) continue;
        float a = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Atan2 answers within -180 to 180, but a sweep can reach past that. A Radial180 clockwise
        // from the right edge runs from -90 to -270; in a square area the top-left corner is at
        // about 153, which only matches as -207. The strict comparison lets each corner in at most
        // once, since a sweep is no longer than 360.
        for (float turn : {-360.0f, 0.0f, 360.0f}) {
            const float candidate = a + turn, lo = std::min(start, start + total),
                        hi = std::max(start, start + total);
            if (candidate > lo && candidate < hi) angles[n++] = candidate;
        }
    }
    // Corners were appended at the end and clockwise angles run downwards. Sorting puts neighbours
    // side by side and gives both directions the same winding.
    std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));
    const DynamicVertex middle{Vector3(centre), UvAt(area, uv, centre), color};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a = Boundary(area, centre, angles[i]), b = Boundary(area, centre, angles[i + 1]);
        list.AddTriangle(middle, {Vector3(a), UvAt(area, uv, a), color},
                         {Vector3(b), UvAt(area, uv, b), color}, tex);
    }
}
}  // namespace

void AddImageGeometry(DrawList2D& list, const Rect& area, const Image& image, const Sprite* sprite,
                      Color32 color, float pixelsPerUnit) {
    if (area.width <= 0 || area.height <= 0) return;
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    switch (image.type()) {
        case Image::Type::Sliced:
            // Without a texture there are no borders to slice, so the image falls through to the
            // plain quad.
            if (sprite && sprite->texture) return Sliced(list, area, *sprite, color, pixelsPerUnit);
            break;
        case Image::Type::Filled:
            if (image.fillMethod() == Image::FillMethod::Horizontal ||
                image.fillMethod() == Image::FillMethod::Vertical)
                return Linear(list, area, uv, image, color, texture);
            return Radial(list, area, uv, image, color, texture);
        default:
            break;
    }
    // Proportions are kept only on this path; sliced and filled images use the whole area.
    const Rect shown = sprite && image.preserveAspect() ? Fit(area, *sprite) : area;
    list.AddQuad(shown, color, texture, uv);
}

#pragma once
#include <string>

#include "campaign/layouts/Layout.h"
#include "platform/math/Vector3.h"

/// Whether the sniper sees the soldiers he is sent to shoot: clear lines from the lookout eye over the
/// layout's solid shapes.
namespace LayoutSightLines {
/// A standing player's eye above his feet: the body's middle at half the standing capsule (2 m) plus
/// the walker's standing camera height (0.89 m).
inline constexpr float kEyeHeight = 1.0f + 0.89f;
/// Where on a standing soldier a shot must be able to land, above his feet.
inline constexpr float kChestHeight = 1.3f;
inline constexpr float kHeadHeight = 1.65f;

/// The first shape the segment from `from` to `to` passes through, or null when the line is clear. A box
/// is tested turned as it stands; a cylinder as its bounding box; a ball as a ball.
const Layout::Shape* FirstBlocker(const Layout& layout, const Vector3& from, const Vector3& to);

/// Empty when the lookout eye sees the chest and the head of a soldier standing at `feet`, else what
/// stands in the way, as "<shape> hides the <chest|head> of <what> at (x, y, z)".
std::string Hidden(const Layout& layout, const Vector3& feet, const char* what);
}  // namespace LayoutSightLines

/*
 * Paints the two marker pictures in code on 32 by 32 textures. EnemyIcon and Arrow each hand Draw
 * one test for the shape and one for its rim, and keep the result in a function static, so later
 * calls return the same texture.
 */
#include "campaign/markers/MarkerIcons.h"

#include <cmath>

#include "platform/render/Texture.h"

namespace MarkerIcons {

namespace {
constexpr int kSide = 32;
const Color32 kFill(235, 60, 45, 255);
const Color32 kRim(255, 255, 255, 255);

std::shared_ptr<Texture2D> Draw(bool (*inside)(float, float), bool (*rim)(float, float)) {
    auto picture = std::make_shared<Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Texel centres in -1..1.
            const float u = (float(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float v = (float(y) + 0.5f) / kSide * 2.0f - 1.0f;
            if (inside(u, v)) picture->SetPixel(x, y, rim(u, v) ? kRim : kFill);
        }
    picture->Apply();
    return picture;
}
}  // namespace

std::shared_ptr<Texture2D> EnemyIcon() {
    // The outermost texel centres lie at 0.97, beyond 0.95, so the diamond stays clear of the
    // texture's border.
    static const std::shared_ptr<Texture2D> icon =
        Draw([](float u, float v) { return std::abs(u) + std::abs(v) <= 0.95f; },
             [](float u, float v) { return std::abs(u) + std::abs(v) > 0.72f; });
    return icon;
}

std::shared_ptr<Texture2D> Arrow() {
    // Half the height is 0.85 at the base (u = -0.8) and 0 at the tip (u = 0.9).
    static const std::shared_ptr<Texture2D> arrow =
        Draw([](float u, float v) { return u >= -0.8f && std::abs(v) <= (0.9f - u) * 0.5f; },
             [](float u, float v) { return u < -0.65f || std::abs(v) > (0.9f - u) * 0.5f - 0.12f; });
    return arrow;
}

}  // namespace MarkerIcons

#include "scenes/HudSprites.h"

#include <cmath>
#include <functional>
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kSize = 32;

// A white sprite whose texels are opaque where `inked(x, y)` holds, x and y from the centre.
void Draw(const char* name, const std::function<bool(float, float)>& inked) {
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (inked(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f))
                texture->SetPixel(x, y, Color32(255, 255, 255, 255));
    texture->Apply();
    SpriteLibrary::Register(name, Sprite::Create(texture));
}
}  // namespace

void HudSprites::Register() {
    // Four ticks with a gap at the centre.
    Draw("crosshair", [](float x, float y) {
        const float ax = std::fabs(x), ay = std::fabs(y);
        return (ax < 1.6f && ay > 4.0f && ay < 14.0f) || (ay < 1.6f && ax > 4.0f && ax < 14.0f);
    });
    // A ring: something here can be used.
    Draw("crosshair-use", [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return r > 8.0f && r < 11.0f;
    });
    // Four diagonal strokes.
    Draw("hitmarker", [](float x, float y) {
        const float ax = std::fabs(x), ay = std::fabs(y);
        return std::fabs(ax - ay) < 1.5f && ax > 5.0f && ax < 13.0f;
    });
    // The lucky boxes' prizes: a diamond of secret points, a coin of gold, a rifle's outline.
    Draw("reward-sp", [](float x, float y) { return std::fabs(x) * 0.8f + std::fabs(y) * 0.6f < 10.0f; });
    Draw("reward-gold", [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return r < 13.0f && (r < 9.0f || r > 11.0f);
    });
    Draw("reward-gun", [](float x, float y) {
        const bool barrel = y > 1.0f && y < 5.0f && x > -14.0f && x < 14.0f;
        const bool grip = x > -6.0f && x < -1.0f && y > -9.0f && y <= 1.0f;
        return barrel || grip;
    });
}

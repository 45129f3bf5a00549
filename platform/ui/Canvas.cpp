#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 when matching halfway.
    const float byWidth = std::log2(screenWidth / referenceResolution.x);
    const float byHeight = std::log2(screenHeight / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::CurrentScale() const {
    return ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

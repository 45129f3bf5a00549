#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/device/Screen.h"

namespace {
std::vector<Canvas*> enabledCanvases;
// Canvases leave the list as they are disabled; the reset only guards a test that ended mid-frame.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("Canvas", [] { enabledCanvases.clear(); }), true);
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() {
    return enabledCanvases;
}

void Canvas::GetSorted(std::vector<Canvas*>& out) {
    out.assign(enabledCanvases.begin(), enabledCanvases.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::OnEnable() {
    if (std::find(enabledCanvases.begin(), enabledCanvases.end(), this) == enabledCanvases.end())
        enabledCanvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
}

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

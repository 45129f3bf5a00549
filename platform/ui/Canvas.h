#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

/// The root of a UI tree: where its elements are drawn and how canvas units become pixels.
class Canvas : public Behaviour {
public:
    /// Drawn over everything, over a camera's view, or as an object in the world.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    /// Constant canvas units, or units scaled to a reference screen.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    /// Where the canvas is drawn.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Canvases with a higher order are drawn over (and hit before) lower ones.
    int sortingOrder = 0;
    /// How canvas units become pixels.
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// Scale of ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// The screen size the UI was laid out for (ScaleWithScreenSize).
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 follows the width, 1 the height, in between blends the two.
    float matchWidthOrHeight = 0.5f;

    /// Pixels per canvas unit on a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;
    /// Pixels per canvas unit on the current screen.
    float CurrentScale() const;

    /// Enabled canvases in the order they were enabled (the UI drawing and the pointer events read it).
    static const std::vector<Canvas*>& Enabled();
    /// Enabled canvases, lowest sorting order first (then in the order they were enabled).
    static void GetSorted(std::vector<Canvas*>& out);
    void OnEnable() override;
    void OnDisable() override;
};

#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/text/TextLayout.h"

class Canvas;
class Graphic;
class RenderSystem;
class Text;
struct UiNode;

/// Draws the screen-space canvases on the screen overlay, over every camera: images and texts in
/// hierarchy order, canvases by sorting order, faded by canvas groups, clipped by masks, controls'
/// target graphics tinted by their state. Text layouts are kept until their text, rectangle or scale
/// changes.
class UiRenderer {
public:
    /// Draws through `render`'s overlay at this order (above lower orders). Destroy it before `render`.
    explicit UiRenderer(RenderSystem& render, int order = 1000);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Fills the overlay list with this frame's UI.
    void Draw(DrawList2D& list);
    /// Text settings a label is drawn with at a canvas scale (size in pixels, faces, alignment).
    static TextSettings SettingsFor(const Text& text, float scale);
    /// The size a label would be drawn at in a box of this many pixels: its size, or with best fit the
    /// largest between its limits whose wrapped lines fit the box.
    static float FittedSize(const Text& text, float scale, const Rect& box);

private:
    struct CachedText {
        std::uint32_t version = 0;
        Rect box;
        float scale = 0;
        int atlasGeneration = -1;
        std::int64_t frame = 0;
        TextLayout layout;
    };
    void DrawNode(DrawList2D& list, const UiNode& node);
    void DrawText(DrawList2D& list, const UiNode& node, const Text& text, const Rect& box,
                  const Color& color);
    Color TintOf(const Graphic& graphic) const;

    RenderSystem* system;
    int overlayId;
    std::vector<Canvas*> canvases;
    std::vector<std::pair<const Graphic*, Color>> tints;
    std::unordered_map<std::int64_t, CachedText> texts;
    std::int64_t frame = 0;
};

#pragma once

class DrawList2D;
class RenderSystem;

/// Runs every enabled GuiBehaviour's OnGUI once a frame on the screen overlay, above the UI (order
/// 2000 by default), with the pointer read from this frame's input: the mouse's left button, or the
/// first touch when fingers are down.
class ImmediateGuiPass {
public:
    /// Draws through `render`'s overlay at this order. Destroy it before `render`.
    explicit ImmediateGuiPass(RenderSystem& render, int order = 2000);
    ~ImmediateGuiPass();
    ImmediateGuiPass(const ImmediateGuiPass&) = delete;
    ImmediateGuiPass& operator=(const ImmediateGuiPass&) = delete;

    /// Runs one pass into `list` (the overlay calls this each frame).
    void Draw(DrawList2D& list);

private:
    RenderSystem* system;
    int overlayId;
};

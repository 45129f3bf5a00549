#pragma once
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/ui/GuiStyle.h"

class DrawList2D;
class Texture;

/// How DrawTexture fits a picture into its rectangle.
enum class ScaleMode {
    /// Fills the rectangle, stretched.
    StretchToFill,
    /// Fills the rectangle at the picture's aspect, cutting off what overflows.
    ScaleAndCrop,
    /// Fits the whole picture inside at its aspect, centred.
    ScaleToFit,
};

/// The immediate-mode drawing calls game code makes inside GuiBehaviour::OnGUI. Rectangles are in screen
/// pixels from the top-left corner, y down. Everything drawn is tinted by `color` and placed through
/// `matrix` (rotations about a pivot), then drawn on the screen overlay over the UI. Outside a drawing
/// pass the calls draw nothing and buttons are never clicked.
struct Gui {
    /// The tint of everything drawn from now on in this pass (white at the start of each pass).
    static Color color;
    /// Where drawing lands: GUI pixels to GUI pixels (identity at the start of each pass). Save it
    /// before rotating and set it back afterwards.
    static Matrix4x4 matrix;
    /// The styles used when a call is given none.
    static GuiSkin skin;

    /// Draws a texture (nullptr: nothing) in a rectangle.
    static void DrawTexture(const Rect& position, const Texture* texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill);
    /// Draws part of a texture (uv in 0..1, from its bottom-left) in a rectangle.
    static void DrawTextureWithTexCoords(const Rect& position, const Texture* texture, const Rect& uv);
    /// Draws text in a rectangle.
    static void Label(const Rect& position, std::string_view text);
    /// Draws text in a rectangle with a style.
    static void Label(const Rect& position, std::string_view text, const GuiStyle& style);
    /// Draws a panel with its text.
    static void Box(const Rect& position, std::string_view text = {});
    /// Draws a panel with a style.
    static void Box(const Rect& position, std::string_view text, const GuiStyle& style);
    /// Draws a button; true in the pass in which a press that began on it is released over it.
    static bool Button(const Rect& position, std::string_view text);
    /// Draws a button with a style.
    static bool Button(const Rect& position, std::string_view text, const GuiStyle& style);
};

/// Changes to Gui::matrix.
struct GuiUtility {
    /// Rotates what is drawn from now on by `angle` degrees (clockwise on screen) about a screen point.
    static void RotateAroundPivot(float angle, Vector2 pivot);
    /// Scales what is drawn from now on about a screen point.
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

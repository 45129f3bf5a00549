#pragma once
#include <string>
#include <string_view>

/// Arabic text shaping: letters become the joined presentation forms (initial, medial, final, isolated,
/// and the lam-alef ligatures) that a font draws without a shaping engine of its own.
struct ArabicShaping {
    /// The text in presentation forms, still in reading (logical) order; other scripts pass unchanged.
    static std::string Shape(std::string_view utf8);
    /// Shaped and put in visual order (right-to-left runs reversed, brackets mirrored), for a renderer
    /// that lays text out left to right only.
    static std::string ShapeForDisplay(std::string_view utf8);
};

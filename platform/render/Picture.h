#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"

/// A picture read back from the renderer, rows from the bottom up (as the screen's pixel rows count).
struct Picture {
    int width = 0;
    int height = 0;
    /// width * height texels, row after row from the bottom.
    std::vector<Color32> pixels;

    /// The texel at (x, y) from the bottom left; clear outside.
    Color32 At(int x, int y) const;
    /// Writes a PNG (top row first, as image files are stored); false with `error` set on failure.
    bool WritePng(const std::string& path, std::string& error) const;
    /// Reads a PNG written by WritePng (or any image); false with `error` set on failure.
    static bool ReadPng(const std::string& path, Picture& out, std::string& error);
};

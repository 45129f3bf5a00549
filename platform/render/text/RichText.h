#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

/// One character of text with the style it is drawn in.
struct StyledChar {
    char32_t codePoint;
    /// Pixel size, colour and weight.
    float size;
    Color color;
    bool bold;
};

/// Turns UTF-8 text into styled characters. With `rich`, the tags <b>...</b>, <size=N>...</size> and
/// <color=#RRGGBB[AA]>...</color> (or a colour name: red, green, blue, white, black, yellow, cyan,
/// magenta, grey, orange) change the style; tags nest, and anything that is not a well-formed tag is
/// text. Malformed UTF-8 bytes become U+FFFD.
void ParseRichText(std::string_view utf8, float size, const Color& color, bool rich,
                   std::vector<StyledChar>& out);

/// The next code point of UTF-8 text at `at` (which moves past it); U+FFFD for a malformed sequence.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at);
/// Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseColor(std::string_view text, Color& out);

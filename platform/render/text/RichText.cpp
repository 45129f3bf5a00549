/*
 * Turns UTF-8 text with optional b, size and color tags into a flat list of characters that each
 * carry their full style. ParseRichText walks the string once, offering each '<...>' to ApplyTag
 * and decoding the rest with NextCodePoint. Two stacks move together: one holds styles above a
 * base entry, the other the kind of each open tag. Markup that does not parse is kept as ordinary
 * text, so no input makes the parse fail.
 */
#include "platform/render/text/RichText.h"

#include <charconv>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Each open tag stores a complete style, so nested tags inherit what they do not change and
// closing one restores everything at once.
struct Style {
    float size;
    Color color;
    bool bold;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Applies one tag (text between '<' and '>') to the style stack; false when it is not a tag.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack, std::vector<char>& kinds) {
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) {
        const std::string_view name = tag.substr(1);
        if (name != "b" && name != "size" && name != "color") return false;
        // The first letters b, s and c tell the tags apart. Only the innermost open tag can be
        // closed, so in "<b><size=20>x</b>" the "</b>" is shown as text.
        if (kinds.empty() || kinds.back() != name[0]) return false;
        kinds.pop_back();
        stack.pop_back();
        return true;
    }
    // Changes go to a copy that is pushed only at the end, so a tag rejected halfway leaves the
    // stacks as they were.
    Style next = stack.back();
    if (tag == "b") {
        next.bold = true;
    } else if (tag.starts_with("size=")) {
        const std::string_view value = tag.substr(5);
        float size = 0;
        auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value: "12px" stops after 12 and is refused.
        if (code != std::errc() || end != value.data() + value.size() || size <= 0) return false;
        next.size = size;
    } else if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (!ParseColor(value, next.color)) return false;
    } else {
        return false;
    }
    stack.push_back(next);
    kinds.push_back(tag[0]);
    return true;
}
}  // namespace

// Needs `at` inside the string and moves it forward by at least one byte, even on bad input, so a
// caller's loop ends.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = byte(at++);
    if (first < 0x80) return first;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of bytes to follow, and its low bits start the
    // value. C3 A9 begins with 3, and 3 shifted by six with 0x29 added makes 0xE9.
    if ((first & 0xE0) == 0xC0)
        extra = 1, cp = first & 0x1F;
    else if ((first & 0xF0) == 0xE0)
        extra = 2, cp = first & 0x0F;
    else if ((first & 0xF8) == 0xF0)
        extra = 3, cp = first & 0x07;
    else
        return kReplacement;
    for (int i = 0; i < extra; ++i) {
        // A byte that does not continue the sequence is left unread: E2 41 gives a replacement
        // character and then 'A'.
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

// Names match exactly and in lower case. `out` is written only on success, so a failed parse keeps
// the caller's colour.
bool ParseColor(std::string_view text, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {{"red", Color::red},
                                   {"green", Color::green},
                                   {"blue", Color::blue},
                                   {"white", Color::white},
                                   {"black", Color::black},
                                   {"yellow", Color::yellow},
                                   {"cyan", Color::cyan},
                                   {"magenta", Color::magenta},
                                   {"grey", Color::grey},
                                   {"gray", Color::gray},
                                   {"orange", Color(1.0f, 0.65f, 0.0f)}};
    for (const Named& n : kNames)
        if (n.name == text) return (out = n.color, true);
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1 for the six-digit form.
    float channels[4] = {0, 0, 0, 1};
    // Lengths 7 and 9 leave whole pairs after the '#', so i + 1 stays in range. "#FF8000" gives 1,
    // about 0.502 and 0.
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

void ParseRichText(std::string_view text, float size, const Color& color, bool rich,
                   std::vector<StyledChar>& out) {
    out.clear();
    // Kept between calls, so text laid out every frame (labels drawn each pass) allocates nothing.
    static thread_local std::vector<Style> stack;
    static thread_local std::vector<char> kinds;
    // The base style has no matching kind, so closing tags cannot pop it and stack.back() stays
    // valid.
    stack.assign(1, Style{size, color, false});
    kinds.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        if (rich && text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(at + 1, close - at - 1), stack, kinds)) {
                at = close + 1;
                continue;
            }
        }
        // A '<' that opened no valid tag is decoded here as a character, and parsing resumes right
        // after it, so a later tag is still found.
        const char32_t cp = NextCodePoint(text, at);
        const Style& s = stack.back();
        out.push_back({cp, s.size, s.color, s.bold});
    }
}

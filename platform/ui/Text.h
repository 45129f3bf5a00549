#pragma once
#include <string>

#include "platform/ui/Graphic.h"

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A label: UTF-8 text in a font, size, colour and alignment (Arabic arrives already shaped).
class Text : public Graphic {
public:
    /// Plain, bold, italic or both.
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    /// The string shown.
    const std::string& text() const { return content; }
    void SetText(std::string value);
    /// Size in canvas units.
    int fontSize() const { return size; }
    void SetFontSize(int value);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value);
    /// The font's name ("DejaVuSans").
    const std::string& font() const { return fontName; }
    void SetFont(std::string value);
    FontStyle fontStyle() const { return style; }
    void SetFontStyle(FontStyle value);
    /// Reads the simple tags <b>, <size>, <color>.
    bool supportRichText() const { return richText; }
    void SetSupportRichText(bool value);
    /// Shrinks the size down to `resizeTextMinSize` when the text does not fit.
    bool resizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return maxSize; }
    void SetResizeTextMaxSize(int value);

private:
    std::string content;
    std::string fontName = "DejaVuSans";
    int size = 14;
    int minSize = 10;
    int maxSize = 40;
    TextAnchor anchor = TextAnchor::UpperLeft;
    FontStyle style = FontStyle::Normal;
    bool richText = true;
    bool bestFit = false;
};

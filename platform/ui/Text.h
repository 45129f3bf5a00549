#pragma once
#include <string>

#include "platform/render/text/TextAnchor.h"
#include "platform/ui/Graphic.h"

/// A label: UTF-8 text in a font, size, colour and alignment (Arabic arrives already shaped).
class Text : public Graphic {
public:
    /// Plain, bold, italic or both.
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    /// The string shown.
    const std::string& text() const { return content; }
    /// Sets the string.
    void SetText(std::string value);
    /// Size in canvas units.
    int fontSize() const { return size; }
    /// Sets the size (0 or more).
    void SetFontSize(int value);
    /// Where the text sits.
    TextAnchor alignment() const { return anchor; }
    /// Sets where the text sits.
    void SetAlignment(TextAnchor value);
    /// The font's name ("DejaVuSans").
    const std::string& font() const { return fontName; }
    /// Sets the font by name.
    void SetFont(std::string value);
    /// Plain, bold or italic.
    FontStyle fontStyle() const { return style; }
    /// Sets plain, bold or italic.
    void SetFontStyle(FontStyle value);
    /// Reads the simple tags <b>, <size>, <color>.
    bool supportRichText() const { return richText; }
    /// Sets whether tags are read.
    void SetSupportRichText(bool value);
    /// Shrinks the size down to `resizeTextMinSize` when the text does not fit.
    bool resizeTextForBestFit() const { return bestFit; }
    /// Sets shrinking to fit.
    void SetResizeTextForBestFit(bool value);
    /// The smallest size best fit may use.
    int resizeTextMinSize() const { return minSize; }
    /// Sets the smallest best-fit size.
    void SetResizeTextMinSize(int value);
    /// The largest size best fit may use.
    int resizeTextMaxSize() const { return maxSize; }
    /// Sets the largest best-fit size.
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

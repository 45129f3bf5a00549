/*
 * Holds a label's settings, with setters that write a field and then call Touch(). SetText alone
 * compares first, so setting an equal string does nothing. The size setters store negative numbers
 * as 0.
 */
#include "platform/ui/Text.h"

#include <algorithm>

void Text::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    Touch();
}
void Text::SetFontSize(int value) {
    size = std::max(0, value);
    Touch();
}
void Text::SetAlignment(TextAnchor value) {
    anchor = value;
    Touch();
}
void Text::SetFont(std::string value) {
    fontName = std::move(value);
    Touch();
}
void Text::SetFontStyle(FontStyle value) {
    style = value;
    Touch();
}
void Text::SetSupportRichText(bool value) {
    richText = value;
    Touch();
}
void Text::SetResizeTextForBestFit(bool value) {
    bestFit = value;
    Touch();
}
void Text::SetResizeTextMinSize(int value) {
    minSize = std::max(0, value);
    Touch();
}
void Text::SetResizeTextMaxSize(int value) {
    maxSize = std::max(0, value);
    Touch();
}

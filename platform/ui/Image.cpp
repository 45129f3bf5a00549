/*
 * Stores the image's settings and bumps the version on every set, even to an equal value.
 */
#include "platform/ui/Image.h"

#include <algorithm>

void Image::SetSprite(std::string value) {
    spriteName = std::move(value);
    Touch();
}
void Image::SetType(Type value) {
    drawType = value;
    Touch();
}
void Image::SetFillMethod(FillMethod value) {
    method = value;
    Touch();
}
void Image::SetFillAmount(float value) {
    amount = std::clamp(value, 0.0f, 1.0f);
    Touch();
}
void Image::SetFillOrigin(int value) {
    // Kept as given: radial fills wrap it into 0..3, and linear fills treat 1 as the far edge and
    // anything else as the near one.
    origin = value;
    Touch();
}
void Image::SetFillClockwise(bool value) {
    clockwise = value;
    Touch();
}
void Image::SetPreserveAspect(bool value) {
    keepAspect = value;
    Touch();
}

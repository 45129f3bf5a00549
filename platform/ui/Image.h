#pragma once
#include <string>

#include "platform/ui/Graphic.h"

/// A sprite drawn in its rectangle, whole or filled in part (health bars, radial timers).
class Image : public Graphic {
public:
    /// How the sprite fills the rectangle.
    enum class Type { Simple, Sliced, Tiled, Filled };
    /// Which way a Filled image grows.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// The sprite's name in the game's art (empty = a plain block of the colour).
    const std::string& sprite() const { return spriteName; }
    /// Sets the sprite by name.
    void SetSprite(std::string value);
    /// How the sprite fills the rectangle.
    Type type() const { return drawType; }
    /// Sets how the sprite fills the rectangle.
    void SetType(Type value);
    /// Which way a Filled image grows.
    FillMethod fillMethod() const { return method; }
    /// Sets which way a Filled image grows.
    void SetFillMethod(FillMethod value);
    /// Part shown of a Filled image, 0..1 (limited to that range).
    float fillAmount() const { return amount; }
    /// Sets the part shown.
    void SetFillAmount(float value);
    /// Filled images: which edge or corner the fill starts from (0 = left, bottom or first corner).
    int fillOrigin() const { return origin; }
    /// Sets where the fill starts.
    void SetFillOrigin(int value);
    /// Radial fills turn clockwise.
    bool fillClockwise() const { return clockwise; }
    /// Sets the radial direction.
    void SetFillClockwise(bool value);
    /// Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect() const { return keepAspect; }
    /// Sets whether proportions are kept.
    void SetPreserveAspect(bool value);

private:
    std::string spriteName;
    Type drawType = Type::Simple;
    FillMethod method = FillMethod::Radial360;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
    bool keepAspect = false;
};

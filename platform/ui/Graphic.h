#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

/// Something a canvas draws (an image, a text). Each change bumps `version`, so a renderer can keep
/// what it built until the element changes.
class Graphic : public Behaviour {
public:
    /// Hit by pointer events (a button's background is; a decoration usually is not).
    bool raycastTarget = true;

    /// The tint, multiplied into what is drawn.
    const Color& color() const { return tint; }
    /// Sets the tint.
    void SetColor(const Color& value) {
        tint = value;
        Touch();
    }
    /// Changes since creation.
    std::uint32_t version() const { return changes; }

protected:
    void Touch() { ++changes; }

private:
    Color tint = Color::white;
    std::uint32_t changes = 0;
};

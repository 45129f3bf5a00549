#pragma once
#include "platform/core/Behaviour.h"

/// The night of a level by night: once the level's own light is up, the sun turns to a pale moon and the
/// sky darkens; the layout's ambient light and fog stay its own.
class NightLighting : public Behaviour {
public:
    /// Share of the sun's and the sky's light left at night.
    float moonShare = 0.45f;

    void LateUpdate() override;

private:
    bool applied = false;
};

#pragma once
#include <vector>

#include "campaign/layouts/Layout.h"
#include "platform/core/Behaviour.h"

/// Brings a layout's soldiers to their posts once the level has started, so their bodies are not part
/// of the ground the navigation mesh is built from.
class LayoutPeople : public Behaviour {
public:
    std::vector<Layout::Soldier> soldiers;

    void Start() override;
};

/// A layout's light: the ambient light and fog while the layout is active, and the sky behind it on the
/// main camera.
class LayoutAtmosphere : public Behaviour {
public:
    Layout::Look look;

    /// Puts the look's ambient light and fog into the scene (again when switched on).
    void Apply() const;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

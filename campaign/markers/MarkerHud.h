#pragma once
#include <memory>

#include "campaign/markers/MarkerHudInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

/// Puts a marker over its object: registered with the scene's marker manager when it starts.
class MarkerHud : public Behaviour {
public:
    std::shared_ptr<MarkerHudInfo> HudInfo = std::make_shared<MarkerHudInfo>();

    void Start() override;
    /// Shows and hides the marker through the manager.
    void Show();
    void Hide();
};

/// Shows the marker of what it looks at: a ray forward each frame finds a marker that waits to be
/// seen (`ShowDynamically`) and shows it; looking at nothing hides it again.
class MarkerRayHelper : public Behaviour {
public:
    float DistanceCheck = 100.0f;
    int layerMask = Physics::DefaultRaycastLayers;
    void Update() override;

private:
    Ref<MarkerHud> seen;
};

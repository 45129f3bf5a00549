#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

/// The view model's pivot. So far only the aiming modes the crosshair reads; sway and dead-zone
/// motion fill it in.
class WeaponPivot : public Behaviour {
public:
    /// Aiming moves the weapon inside a dead zone of the view; looking does.
    bool deadzoneZooming = false;
    bool deadzoneLooking = false;
    /// The weapon leads the view while swaying.
    bool swayLeadingMode = false;
    /// The pivot's child that carries the weapon model.
    Ref<Transform> childTransform;
    /// The pivot animation's offset of the weapon's angles (degrees; z rolls it).
    Vector3 animOffsetTarg;
};

#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;

/// A patrol route of the kit's characters: its children, in order.
class WaypointGroup : public Behaviour {
public:
    bool drawWaypoints = true;
    std::vector<Ref<Transform>> wayPoints;
    Ref<Transform> myTransform;

    void Awake() override;
    /// The index of `point` in the route, or -1.
    int IndexOf(const Transform* point) const;
};

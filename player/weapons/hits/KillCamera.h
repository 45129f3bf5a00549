#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;
class Transform;

/// The camera that circles the last enemy as it falls; the finish gives it its target and turns it on.
class KillCamera : public Behaviour {
public:
    Ref<Transform> target;
    Ref<Camera> killCamera;
};

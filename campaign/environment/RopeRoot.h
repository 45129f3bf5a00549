#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Environment {

/// A hanging rope of bones: each bone gets a small physical body (in a shared container) held to its
/// parent bone by a springy distance joint, and the bones follow their bodies each frame.
class RopeRoot : public Behaviour {
public:
    static constexpr const char* kContainerName = "RopeRigidbodyContainer";
    /// The container every rope's bodies live in; made again when a scene change took it.
    static Ref<GameObject> RigidBodyContainer;

    float RigidbodyMass = 1.0f;
    float ColliderRadius = 0.1f;
    float JointSpring = 0.1f;
    float JointDamper = 5.0f;
    Vector3 RotationOffset;
    Vector3 PositionOffset;
    std::vector<Ref<Transform>> CopySource;
    std::vector<Ref<Transform>> CopyDestination;

    void Awake() override;
    void Update() override;

private:
    void AddBodies(Transform& parent);
};

}  // namespace Environment

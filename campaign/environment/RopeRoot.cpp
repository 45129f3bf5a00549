/*
 * Drives a chain of bones from separate physics bodies. Awake walks the hierarchy once, makes a
 * body for each bone below this object and records the pair at the same index of CopySource and
 * CopyDestination. Update then copies each body's pose to its bone.
 */
#include "campaign/environment/RopeRoot.h"

#include "campaign/environment/DistanceJoint3D.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Environment {

Ref<GameObject> RopeRoot::RigidBodyContainer;

namespace {
// The comma expression yields true, so initialising this constant performs the registration.
const bool registered =
    (StaticReset::Register("Environment::RopeRoot", [] { RopeRoot::RigidBodyContainer = nullptr; }), true);
}  // namespace

void RopeRoot::Awake() {
    if (!RigidBodyContainer) RigidBodyContainer = &GameObject::Create(kContainerName);
    AddBodies(transform());
}

// Depth first: each child, then its own subtree, before the next child.
void RopeRoot::AddBodies(Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& bone = *parent.GetChild(i);
        GameObject& link = GameObject::Create(bone.gameObject().name);
        link.transform().SetParent(&RigidBodyContainer->transform(), false);
        auto& rigidbody = link.AddComponent<Rigidbody>();
        rigidbody.SetUseGravity(true);
        rigidbody.SetIsKinematic(false);
        rigidbody.SetFreezeRotation(true);
        rigidbody.SetMass(RigidbodyMass);
        auto& sphere = link.AddComponent<SphereCollider>();
        sphere.SetCenter(Vector3::zero);
        sphere.SetRadius(ColliderRadius);
        auto& joint = link.AddComponent<DistanceJoint3D>();
        // The joint hangs on the parent bone, not on the parent's body; for the first bones that
        // is this object.
        joint.ConnectedRigidbody = &parent;
        joint.DetermineDistanceOnStart = false;
        joint.Spring = JointSpring;
        joint.Damper = JointDamper;
        // The rest length is the gap at this moment: bones 0.5 apart give 0.5.
        joint.Distance = Vector3::Distance(parent.position(), bone.position());
        CopySource.emplace_back(&link.transform());
        CopyDestination.emplace_back(&bone);
        AddBodies(bone);
    }
}

void RopeRoot::Update() {
    const Quaternion turn = Quaternion::Euler(RotationOffset);
    const std::size_t count = std::min(CopySource.size(), CopyDestination.size());
    // Parents were recorded before their children, so moving a parent cannot disturb a child
    // already placed.
    for (std::size_t i = 0; i < count; ++i) {
        const Transform* source = CopySource[i].get();
        Transform* bone = CopyDestination[i].get();
        if (!source || !bone) continue;
        // The position offset is in world axes, the turn in the body's own axes.
        bone->SetPositionAndRotation(source->position() + PositionOffset, source->rotation() * turn);
    }
}

}  // namespace Environment

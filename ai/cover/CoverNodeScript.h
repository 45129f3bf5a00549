#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

/// A cover node placed in a level (objects tagged "Cover"): a hiding spot, a firing spot beside it and,
/// for advanced nodes, the direction the wall protects. The controller lists them at wake.
class CoverNodeScript : public Behaviour {
public:
    /// Firing spot offset: x along the node's forward axis, y along its up axis, z along its right axis.
    Vector3 SightNodeOffSet{0, 1, 0};
    Vector3 myPosition;
    Vector3 sightNodePosition;
    /// What blocks sight for this node.
    int layerMask = Physics::DefaultRaycastLayers;
    bool isActive = true;
    bool occupied = false;
    bool isAdvancedCover = true;
    /// A finder takes only nodes of its own group.
    float coverNodeGroup = 0.0f;
    /// Cone (degrees) of the protected direction.
    float angleForAdvancedCover = 100.0f;
    Vector3 advancedCoverDirection{0, 0, 1};
    bool shouldAutoChooseDirection = true;
    float closestDistSoFar = 999999.0f;
    /// Side of the firing spot, for the cover animations.
    int faceDir = 0;

    void Start() override;

    Vector3 GetPosition() const { return myPosition; }
    Vector3 GetSightNodePosition() const { return sightNodePosition; }
    bool isOccupied() const { return occupied; }
    void setOccupied(bool value) { occupied = value; }
    /// Active, hidden from `targetPos` at the node, and in sight of it from the firing spot.
    bool ValidCoverCheck(const Vector3& targetPos) const;
    /// Outside the protected cone, the node is safe when its hiding spot is hidden from `targetPos`.
    bool CheckForSafety(const Vector3& targetPos) const;
    /// Becomes usable after `t` seconds.
    void ActivateNode(float t);
    void DeActivateNode() { isActive = false; }
    void SetPositions();
    /// Takes the nearest wall among right, left, back and front as the protecting direction.
    void AutoSetCoverDirection();
    void FindFaceDir();
    Routine EnableThisNode(float t);
};

}  // namespace CombatAI

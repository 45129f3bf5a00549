#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "player/weapons/MultiDimensionalPool.h"

class Collider;
class GameObject;
class Transform;

/// The scene's rings of pre-built objects (sound emitters, shells, projectiles, marks), all made when the
/// level starts so that handing one out costs no allocation. Rings never grow: when every object is out,
/// the oldest is taken over wherever it is.
class OrvikObjectPool : public Behaviour {
public:
    /// The pool of the running scene, set when it wakes.
    static Ref<OrvikObjectPool> instance;

    /// The player's collider, which pooled objects may be told to ignore; found by the "Player" tag when
    /// the scene leaves it empty.
    Ref<Collider> FPSWalkerCapsule;
    Ref<Transform> myTransform;
    /// The rings, by pool index (index 0: the one-shot sound emitters).
    std::vector<MultiDimensionalPool> objRegistry;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Hands out the next object of ring `objRegIndex`, active at the given pose under its current parent;
    /// nullptr (and an error) for a ring that does not exist or holds nothing. An object still in use is
    /// switched off and on again first, so its pending timers and routines from the old use end.
    GameObject* SpawnPooledObj(int objRegIndex, const Vector3& spawnPosition,
                               const Quaternion& spawnRotation);
    /// Takes an object back: parented under the pool and switched off. Answers the object, or nullptr (and
    /// an error) when it does not belong to that ring.
    GameObject* RecyclePooledObj(int objRegIndex, GameObject& obj);

private:
    void Fill(MultiDimensionalPool& pool);
    bool WarnBadIndex(int objRegIndex) const;
};

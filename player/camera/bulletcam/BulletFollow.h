#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Transform;

/// The last bullet of a level, carrying its own camera: it leaves the gun of the player's figure, flies in
/// slow motion to the last enemy's struck part while its camera pulls back and swings round, and on
/// contact it finishes that enemy, sounds the kill and turns the camera to watch the body; the level then
/// ends as after the kill camera.
class BulletFollow : public Behaviour {
public:
    /// The body part the bullet flies to, and the shot that chose it (the hit of the killing damage); the
    /// player's hit routing sets both before the bullet is made.
    static Ref<Transform> enemyObject;
    static RaycastHit hit;

    /// The muzzle it leaves and the point it flies to when the part is gone.
    Ref<Transform> startMarker;
    Vector3 endMarker;
    /// The camera rig: the pivot, and the camera under it.
    Ref<Transform> cameraWrapper;
    Ref<Transform> mainCamera;
    /// Pivot angles (degrees) at the start, as authored, and where the swing starts and ends.
    Vector3 startRotations{0.0f, 300.0f, 0.0f};
    Vector3 startRotation;
    Vector3 targetRotation;
    float lerpAmount = 0.0f;
    float speed = 0.5f;
    float lerpFactor = 0.005f;
    /// 0 flying, 2 after the hit, 3 stopped.
    int gotPos = 0;
    bool isHit = false;
    /// Effects of the bullet, off until its own animation calls for them.
    Ref<GameObject> windEffect;
    Ref<GameObject> explosion;
    Ref<GameObject> muzzleFlash;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    const MessageTable& Messages() const override;

    void StopCamera();
    void PlayDeathSound();

private:
    Vector3 Destination() const;
    void MoveCamera(const Vector3& toward, float share);
    void TurnCamera();
    void Finish(GameObject* struck);
    void FinishEnemy(GameObject* struck);
    bool fastStarted = false;
    /// Where it left, for a muzzle gone meanwhile.
    Vector3 launchPoint;
};

#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Engine;

/// Names one shake started by CameraShake::ShakeOnce; empty when refused.
struct ShakeHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Shakes its object (a camera) for hits, shots and blasts. Each shake fades in, then out, and ends by
/// itself; shakes running together add up. In LateUpdate the summed offset, smooth noise from a generator
/// of its own (the game's Random is left alone), goes onto the local position and rotation; at the start
/// of the next frame it is taken off again, so the frame's game code sees and moves the pose without it,
/// and when the shakes are over the pose is exactly where game code left it. Taking it off restores the
/// pose as it was before the offset when nothing touched it since, and otherwise subtracts the offset
/// from what is there (keeping a move made after the shake, such as a later LateUpdate's). Shakes run on
/// game time; disabling ends them all and takes the offset off at once.
class CameraShake : public Behaviour {
public:
    /// Shakes running at once; a new one past this replaces the oldest.
    static constexpr int kMaxShakes = 32;

    /// Metres per axis and degrees per axis (pitch, yaw, roll) a shake of magnitude 1 moves and turns the
    /// pose at most, for ShakeOnce without influences of its own.
    Vector3 defaultPositionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 defaultRotationInfluence{1.0f, 1.0f, 1.0f};
    /// Seed of the shake noise: equal seeds and calls give equal shakes.
    std::uint32_t randomSeed = 1;

    /// Starts a shake of `magnitude` whose noise runs `roughness` times a second, growing over
    /// `fadeInTime` seconds and then dying away over `fadeOutTime`. Refused while disabled.
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                          const Vector3& positionInfluence, const Vector3& rotationInfluence);
    /// Makes a shake die away from where it is over `fadeOutTime` seconds (0: at once).
    void StartFadeOut(ShakeHandle shake, float fadeOutTime);
    /// Whether the shake is still running.
    bool IsShaking(ShakeHandle shake) const;
    /// Shakes running now.
    int shakeCount() const { return count; }
    /// The offsets put on the local pose in the last LateUpdate: metres, and Euler degrees.
    Vector3 positionOffset() const { return positionShake; }
    Vector3 rotationOffset() const { return rotationShake; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Shake {
        std::uint32_t id;
        float magnitude, roughness, fadeInTime, fadeOutTime;
        float fade;
        bool fadingIn;
        float tick;
        Vector3 seed;
        Vector3 positionInfluence, rotationInfluence;
    };
    float NextRandom();
    Shake* Find(ShakeHandle shake);
    bool Advance(Shake& shake, float dt);
    void TakeOffset();
    void PutOffset();

    std::array<Shake, kMaxShakes> shakes{};
    int count = 0;
    std::uint32_t nextId = 1;
    std::uint32_t randomState = 0;
    int hookId = 0;
    Engine* engine = nullptr;
    Vector3 positionShake, rotationShake;
    // The pose before the offset went on, and as it was left with the offset.
    bool applied = false;
    Vector3 restPosition, shakenPosition;
    Quaternion restRotation, shakenRotation;
};

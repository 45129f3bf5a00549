#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "player/weapons/ShellPlayerState.h"

class Rigidbody;
struct Collision;

/// A spent shell from the ejection port: it rides along with the weapon for a moment (so it does not hang
/// in the air while the view turns), drops with the player's motion, clinks once and goes back to its ring
/// after `shellDuration` seconds.
class ShellEjection : public Behaviour {
public:
    /// The player as the shells see it; the rig keeps it current.
    static ShellPlayerState player;

    /// The shell's own landing sounds (one at random; none plays nothing).
    std::vector<AudioClipRef> shellSounds;
    /// Still attached to the weapon.
    bool parentState = false;
    /// The landing sound has not played yet.
    bool soundState = false;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    float startTime = 0, shellRemovalTime = 0;
    /// The ring it came from and goes back to.
    int RBPoolIndex = 0;

    void Awake() override;
    /// Starts one use after the weapon has placed and pushed the shell: the weapon's spin sizes, life and
    /// ring.
    void InitializeShell(float rotateUp, float rotateSide, int duration, int poolIndex);
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool ShouldRelease(float attachedFor) const;
    void Release();
    Rigidbody* body = nullptr;
};

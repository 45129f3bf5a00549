#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/animation/SoldierAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Animator;

namespace CombatAI {

class BaseScript;
class DynamicObject;
class NavmeshInterface;

/// The visible body of an agent. The body is detached from the agent at start and follows it each
/// frame (late, after navigation), turning on its own toward the target or the way it walks; the
/// animator's walk parameters come from the agent's measured velocity. One-shot moves (fire, reload,
/// dodge, stagger, grenade, melee, alert, sitting, link crossings, dynamic objects) play on request.
class AnimationScript : public Behaviour {
public:
    /// What the body asks of the agent's gun and aiming, which live beside it; unset answers "not
    /// firing, not reloading" and changes nothing.
    struct GunSeam {
        std::function<bool()> firing;
        std::function<bool()> reloading;
        /// The gun fires from cover (rather than hiding).
        std::function<bool()> shouldFireFromCover;
        /// Switches the aiming of the gun at the target on or off.
        std::function<void(bool)> setAiming;
        /// Holds the aiming while the body is tucked behind cover.
        std::function<void(bool)> setStopForCover;
    };

    // Links.
    Ref<BaseScript> myBaseScript;
    /// The visible body (set on the template; without one the component switches itself off).
    Ref<Transform> myAIBodyTransform;
    /// The body's animator, driven through `AnimatorDriver` unless `UseAnimator` gave another.
    Ref<Animator> animator;
    Ref<NavmeshInterface> navi;
    GunSeam gun;

    // Movement feed.
    float animationDampTime = 0.1f;
    /// Speed that reads as a full walk parameter; below 0 the agent's run speed is taken at start.
    float maxMovementSpeed = -1.0f;
    /// Playback speed of the body's animator.
    float animatorSpeed = 1.0f;
    /// The body's place relative to the agent.
    Vector3 bodyOffset;
    /// The agent's speed as a share of `maxMovementSpeed`, this frame.
    float currentVelocityRatio = 0.0f;
    /// How near its cover spot a slow agent crouches (squared at start).
    float minDistToCrouch = 1.0f;

    // Rotation.
    bool currentlyRotating = true;
    bool useCustomRotation = false;
    Vector3 directionToFace;
    Quaternion newRotation;
    /// Within this angle of the agent's forward (or backward) axis an engaged body keeps facing along
    /// the way it walks instead of turning to the target (degrees).
    float minAngleToRotateBase = 65.0f;
    float turnSpeed = 4.0f;
    /// How closely the body must face before a melee strike or a move plays (degrees).
    float maxAngleDeviation = 10.0f;

    // Melee.
    float meleeAnimationLength = 3.0f;
    float meleeAnimationSpeed = 1.0f;
    bool isPlaying = true;

    bool sprinting = false;
    bool engaging = false;

    // Cover.
    bool useAdvancedCover = false;
    int coverFaceDirection = 0;
    Vector3 coverStandDirection;
    float coverTransitionTime = 0.5f;
    float timeToAimRotate = 0.0f;
    bool enteredCover = false;
    bool startedFireCycle = false;

    // Links.
    bool onLink = false;
    float leapAnimationLength = 1.5f;
    float vaultAnimationLength = 1.5f;
    float leapMaxAngle = 15.0f;
    float vaultMaxAngle = 10.0f;
    /// The body's glide to the link's start: from, to, speed (the agent's run speed at start), share done.
    Vector3 startPos;
    Vector3 lerpTargPos;
    float lerpSpeed = 5.0f;
    float lerpAmt = 0.0f;
    bool isVLerping = false;

    /// Plays the body through `driver` instead of the engine animator (tests record with it).
    void UseAnimator(std::unique_ptr<SoldierAnimator> driver);
    /// The driver in use (none before `Awake` without an animator).
    SoldierAnimator* Driver() const { return driver.get(); }

    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isPlaying = false; }
    void LateUpdate() override;

    // Flags and one-shot moves.
    void StartSprinting();
    void StopSprinting();
    bool isSprinting() const { return sprinting; }
    /// Runs whatever the engagement (a soldier fleeing): also sets "Engaging".
    void ForceSprinting();
    void SetEngaging() { SetEngaging(true); }
    void SetDisengage() { SetEngaging(false); }
    void SetEngaging(bool value);
    void PlayReloadAnimation();
    void PlayFiringAnimation();
    void PlayDodgingAnimation(bool dodgeRight);
    /// Also stops the walk parameters.
    void PlayStaggerAnimation();
    void PlayGrenadeAnimation();
    void PlayAlert();
    void PlaySitting();
    /// Fires a trigger of the animator by name, when it has one.
    void SetTrigger(std::string_view name);
    void StartRot() { currentlyRotating = true; }
    void StopRot() { currentlyRotating = false; }

    /// Routine: turns to the target, strikes, waits the strike out and hands the agent back.
    Routine StartMelee();
    /// Routine: turns to `dir`, sets the object going, plays the move, waits, then lets go of it.
    Routine DynamicObjectAnimation(std::string transitionName, Vector3 dir, Ref<DynamicObject> object,
                                   float timeToWait);
    /// Crosses a navigation link: glides to `lerPos`, turns along `dir`, plays the move named
    /// `transitionName` ("Vault", "Leap" or another), and lands the agent where the body came down.
    void Parkour(const Vector3& dir, const std::string& transitionName, const Vector3& lerPos);
    /// How long a link move plays, and how closely the body must face before it starts.
    float LinkMoveLength(std::string_view transitionName) const;
    float LinkMoveAngle(std::string_view transitionName) const;

    void StartAdvancedCover(const Vector3& standDir, int faceDir);
    void EndAdvancedCover();
    /// "Forwards" back to 0 a moment later (the objectives panel has just closed).
    void ResetWalkingHashes();
    /// Every enabled soldier's `ResetWalkingHashes` (the campaign calls it when its panel closes).
    static void ResetEveryWalk();
    /// Forgets every soldier listening for the reset (a new run).
    static void ClearResetListeners() { resetListeners.clear(); }
    /// Puts the agent where the body stands, turned as it is (after a stagger or a link).
    void PlaceAgentAtBody();

private:
    void Delay();
    void FollowAgent(float dt);
    void Animate();
    void CoverStep(float dt);
    void Rotate(float dt);
    bool BodyFaces(const Vector3& dir, float maxAngle) const;
    bool GunBusy() const;
    void SetBoolIfAny(int hash, bool value);
    void SetTriggerIfAny(int hash);
    Routine LinkMove(float moveLength, float maxAngle, std::string transitionName, Vector3 dir);
    /// Ends a link: the navigation completes it and the agent takes up where the body came down.
    void LandAgent();

    /// This frame's walk parameters, set once after the facing rules had their say.
    struct Walk {
        float forwards = 0.0f;
        float horizontal = 0.0f;
        float damp = 0.1f;
        bool pending = false;
    };
    std::unique_ptr<SoldierAnimator> driver;
    Walk walk;
    static std::vector<Ref<AnimationScript>> resetListeners;
};

}  // namespace CombatAI

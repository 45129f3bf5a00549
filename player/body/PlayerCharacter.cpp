/*
 * Drives the player's visible body from the state of the player rig. Start finds the rig's
 * components and records the rest poses; each Update then fetches the weapon in hand, places the
 * body if the view is third person, switches the renderers, and runs BodyParameters once for both
 * the third-person and the first-person animator. LateUpdate adds the head or torso offset on top
 * of the pose, in third person only. The rig references may be missing, so the methods test them
 * and fall back to neutral values.
 */
#include "player/body/PlayerCharacter.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/viewmodel/ThirdPersonWeapons.h"

std::function<bool()> BodyHooks::coverPlayerCanCrouch;

namespace {
constexpr float kFootstepVolume = 0.2f;
}

// The table is built once, on the first call, and extends the one of Behaviour. The string is the
// name by which a message finds the method, so it must stay the same if the method is renamed.
const MessageTable& PlayerCharacter::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Footstep", &PlayerCharacter::Footstep)});
    return table;
}

// Keeps an animator and a player object that were assigned beforehand and looks up only what is
// unset. The player is reached through the main camera's CameraControl, and the remaining
// components through FPSPlayer.
void PlayerCharacter::FindRig() {
    myTransform = &transform();
    if (!anim) anim = GetComponent<Animator>();
    if (!playerObj)
        if (const Camera* main = Camera::main()) {
            mainCamTransform = &main->transform();
            if (const CameraControl* view = main->GetComponent<CameraControl>()) playerObj = view->playerObj;
        }
    GameObject* player = playerObj.get();
    // Without a player the rig references below stay as they are, and the body keeps its own
    // position.
    if (!player) return;
    playerTransform = &player->transform();
    FPSPlayerComponent = player->GetComponent<FPSPlayer>();
    walkerComponent = player->GetComponent<FPSRigidBodyWalker>();
    InputComponent = player->GetComponent<InputControl>();
    if (const FPSPlayer* hub = FPSPlayerComponent.get()) {
        CameraControlComponent = hub->CameraControlComponent;
        SmoothMouseLookComponent = hub->MouseLookComponent;
        PlayerWeaponsComponent = hub->PlayerWeaponsComponent;
        weaponObj = hub->weaponObj;
        if (!mainCamTransform) mainCamTransform = hub->mainCamTransform;
    }
}

// FindRig must come first, because FeetPosition needs the player's transform.
void PlayerCharacter::Start() {
    FindRig();
    tempBodyPosition = FeetPosition();
    if (!footstepSource) footstepSource = GetComponent<AudioSource>();
    // Base and written pose start out equal to the bone's rotation, so the first OffsetBone call
    // treats an unanimated bone as untouched and keeps this rest pose as its base.
    if (headBone) headBase = headWritten = headBone->localRotation();
    if (Transform* torso = spineBone ? spineBone.get() : chestBone.get())
        torsoBase = torsoWritten = torso->localRotation();
}

Vector3 PlayerCharacter::FeetPosition() const {
    const Transform* player = playerTransform.get();
    // The standing height serves for crouching too. With a height of 2 and the player's origin at
    // y = 5, the feet are at y = 4.
    if (!player) return transform().position();
    // The player's origin is the middle of his standing capsule.
    const float half = walkerComponent ? walkerComponent->standingCapsuleheight * 0.5f : 1.0f;
    return player->position() - Vector3::up * half;
}

float PlayerCharacter::BodyYaw() const {
    const float playerYaw = playerTransform ? playerTransform->eulerAngles().y : 0.0f;
    // Side-on only while the cover mode's player may crouch; without that player he never can.
    const float cover = BodyHooks::CoverPlayerCanCrouch() ? kCoverYaw : 0.0f;
    // A plain sum of degrees that may leave 0..360; PlaceBody turns it into a quaternion, so it
    // needs no wrapping.
    return playerYaw + swimFireAngAmt + bodyAngAmt + cover;
}

// With `snap` the body jumps to the player's feet and heading; otherwise both are smoothed, which
// needs a call every frame. The scale is eased in either case.
void PlayerCharacter::PlaceBody(bool snap) {
    const bool crouched = walkerComponent && walkerComponent->crouched;
    // The rate is 4 units of scale per second, so a change of 0.2 takes 0.05 s.
    modelScaleAmt = Mathf::MoveTowards(modelScaleAmt, crouched ? modelCrouchScale : modelStandScale,
                                       Time::deltaTime * 4.0f);
    transform().SetLocalScale(Vector3::one * (tpMeshScale * modelScaleAmt));
    const Vector3 feet = FeetPosition();
    if (snap) {
        tempBodyPosition = feet;
        // Clears the speed SmoothDamp carries between calls, or the next smoothed frame would
        // drift with the motion from before the jump.
        dampvel = Vector3::zero;
    } else {
        tempBodyPosition = Vector3::SmoothDamp(tempBodyPosition, feet, dampvel, modelPosSmoothSpeed);
    }
    transform().SetPosition(tempBodyPosition);
    const Quaternion wanted = Quaternion::Euler(0.0f, BodyYaw(), 0.0f);
    const Quaternion turned =
        snap ? wanted
             : Quaternion::Slerp(transform().localRotation(), wanted, Time::smoothDeltaTime * slerpSpeedAmt);
    // Only the yaw is kept, so the body stays upright.
    transform().SetLocalRotation(Quaternion::Euler(0.0f, turned.eulerAngles().y, 0.0f));
}

void PlayerCharacter::ShowBodies(bool thirdPerson) {
    // Renderers are touched only when the view changes; viewKnown lets the first call through
    // whatever viewShown holds. A later change of displayVisibleBody or of the lists shows at the
    // next switch of view.
    if (viewKnown && viewShown == thirdPerson) return;
    viewKnown = true;
    viewShown = thirdPerson;
    for (const auto* list : {&AllSkinnedMeshes, &AllMeshRenderers})
        for (const Ref<Renderer>& renderer : *list)
            if (Renderer* each = renderer.get()) each->SetEnabled(thirdPerson);
    for (const Ref<Renderer>& renderer : fpBodySkinnedMeshes)
        if (Renderer* each = renderer.get()) each->SetEnabled(!thirdPerson && displayVisibleBody);
}

// Without a walker the defaults stand, which describe a body standing still on the ground.
BodyMotion PlayerCharacter::ReadMotion() const {
    BodyMotion motion;
    const FPSRigidBodyWalker* walker = walkerComponent.get();
    if (!walker) return motion;
    motion.inputX = walker->inputX;
    motion.inputY = walker->inputY;
    motion.moving = walker->moving;
    motion.sprinting = walker->sprintActive;
    motion.crouched = walker->crouched;
    motion.prone = walker->prone;
    motion.grounded = walker->grounded;
    motion.swimming = walker->swimming;
    const InputControl* input = InputComponent.get();
    motion.swimUpOrDown = walker->swimming && input && (input->jumpHold || input->crouchHold);
    return motion;
}

BodyWeapon PlayerCharacter::ReadWeapon() const {
    BodyWeapon body;
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon) return body;
    body.present = true;
    body.unarmed = weapon->unarmed;
    body.pistol = weapon->PistolSprintAnim;
    // A weapon that does not reload a whole clip at once counts as a shotgun here, which also
    // selects the shotgun's reload duration in BodyParameters.
    body.shotgun = !weapon->WholeClip();
    // Any weapon with a swing delay is a melee weapon; a blow struck with a gun in hand is
    // reported by offhandMelee instead.
    body.melee = weapon->meleeSwingDelay > 0.0f;
    body.offhandMelee = weapon->meleeActive;
    body.animType = weapon->tpWeaponAnimType;
    body.shootStartTime = weapon->shootStartTime;
    body.fireRate = weapon->fireRate;
    body.reloadStartTime = weapon->reloadLastStartTime;
    body.pulling = weapon->pullAnimState;
    body.zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    return body;
}

void PlayerCharacter::Update() {
    // While the game is paused the body and its parameters stay as they were.
    if (Time::timeScale <= 0.0f) return;
    Animator* body = anim.get();
    if (!body || !body->isInitialized()) return;
    if (PlayerWeaponsComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    // Runs before Step so that the model and the parameters change to a new weapon in the same
    // frame.
    SelectCurrentWeapon();
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    if (thirdPerson != tpModeState) {
        tpModeState = thirdPerson;
        tpswitchTime = Time::time;
    }
    // Must precede ShowBodies: viewShown still holds the previous view here, so on the frame third
    // person begins the body snaps to the player and does not glide in from where it was last
    // placed.
    if (thirdPerson) PlaceBody(!viewShown);
    ShowBodies(thirdPerson);
    // One Step feeds both animators. A second Step in the frame would clear the triggers before
    // the other animator received them.
    parameters.Step(ReadMotion(), ReadWeapon(), Time::time, Time::deltaTime);
    parameters.WriteTo(*body);
    if (Animator* firstPerson = fpBodyAnim.get(); firstPerson && firstPerson->isInitialized())
        parameters.WriteTo(*firstPerson);
}

// `base` and `written` must belong to this bone alone. For a bone at rest at 0 with an offset of
// 10 degrees, the next frame reads 10, sees its own value and writes 10 again, not 20. If the
// animation has set it to 5 meanwhile, 5 becomes the base and 15 is written.
void PlayerCharacter::OffsetBone(Transform& bone, const Vector3& angles, Quaternion& base,
                                 Quaternion& written) {
    // A bone the animation drives starts from its animated pose each frame; one it leaves alone keeps its
    // own rest pose, so the offset never piles up.
    const Quaternion now = bone.localRotation();
    if (!(now == written)) base = now;
    written = base * Quaternion::Euler(angles);
    bone.SetLocalRotation(written);
}

void PlayerCharacter::LateUpdate() {
    if (!tpModeState) return;
    const bool crouched = walkerComponent && walkerComponent->crouched;
    const float pitch = SmoothMouseLookComponent ? SmoothMouseLookComponent->rotationY : 0.0f;
    if (rotateHead && headBone) {
        const Vector3 turn = (crouched ? headRotationCrouch : headRotation) + Vector3(-pitch, 0.0f, 0.0f);
        OffsetBone(*headBone, turn, headBase, headWritten);
        // Head and torso are alternatives: once the head has been turned, the torso gets no
        // offset.
        return;
    }
    // The same choice as in Start, spine before chest, so that torsoBase and torsoWritten describe
    // the bone that is turned.
    Transform* torso = spineBone ? spineBone.get() : chestBone.get();
    if (torso) OffsetBone(*torso, spineBone ? spineAngles : chestAngles, torsoBase, torsoWritten);
}

// Acts only when the weapon number changes. The model whose index equals the number is switched on
// and the others off; a number beyond the list, or a weapon of the type without a model, leaves
// the hand empty.
void PlayerCharacter::SelectCurrentWeapon() {
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon || weapon->weaponNumber == lastWeapon) return;
    if (ThirdPersonWeapons* models = weaponModels.get()) {
        const int count = static_cast<int>(models->thirdPersonWeaponModels.size());
        for (int i = 0; i < count; ++i) {
            GameObject* model =
                models->thirdPersonWeaponModels[static_cast<std::size_t>(i)].weaponObject.get();
            if (!model) continue;
            model->SetActive(i == weapon->weaponNumber && weapon->tpWeaponAnimType != kNoModelAnimType);
        }
    }
    if (Animator* body = anim.get(); body && body->HasParameter("WeaponType"))
        body->SetInteger("WeaponType", weapon->tpWeaponAnimType);
    parameters.weaponType = weapon->tpWeaponAnimType;
    lastWeapon = weapon->weaponNumber;
}

void PlayerCharacter::Footstep() {
    AudioSource* source = footstepSource.get();
    if (!source || footstep.empty()) return;
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound.
    // The test above keeps an empty list from reaching it.
    const int pick = Random::Range(0, static_cast<int>(footstep.size()));
    source->PlayOneShot(footstep[static_cast<std::size_t>(pick)]);
    source->SetVolume(kFootstepVolume);
}

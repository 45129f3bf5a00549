// The timed weapon switch, the cycling of the next- and previous-weapon controls and the empty-gun switch.
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponPivot.h"
#include "player/weapons/inventory/WeaponCycling.h"
#include "player/weapons/inventory/WeaponSlots.h"

namespace {
// The drop of the hands during a switch: weapons marked verticalWeapon move three times as far as
// the rest.
constexpr float kVerticalSwitchMove = -1.2f;
constexpr float kSwitchMove = -0.4f;
// Within this long after the level loaded a switch makes no sound.
constexpr float kSilentTime = 1.0f;

// Does nothing for a missing or uninitialised animator, so callers can pass whatever
// GetComponentInChildren found.
void Trigger(Animator* animator, const char* trigger) {
    if (animator && animator->isInitialized()) animator->SetTrigger(trigger);
}

void Click() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->NormalClick();
}

// The clip and the reserve must both be used up; 0 in the clip with 30 in reserve is not empty.
bool Empty(const WeaponBehavior& weapon) {
    return weapon.ammo <= 0 && weapon.bulletsLeft <= 0;
}
}  // namespace

// Decides whether a switch may go ahead. A weapon outside the cycle, such as one with cycleSelect
// off, can be drawn only for an off-hand throw. Hidden weapons and a pulled grenade block every
// switch, even to empty hands.
bool PlayerWeapons::CanSelect(int index, bool isOffhandThrow) const {
    const WeaponBehavior* target = WeaponAt(index);
    if (!target) return false;
    // Empty hands may always be taken (a drop, a death); they are never cycled to.
    if (index != WeaponSlots::kEmptyHands) {
        if (!target->haveWeapon) return false;
        if (!target->cycleSelect && !isOffhandThrow) return false;
    }
    if (FPSWalkerComponent && FPSWalkerComponent->hideWeapon) return false;
    return !pullGrenadeState;
}

void PlayerWeapons::StartSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    StartCoroutine("SelectWeapon", SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

// Runs a switch in two halves: the weapon in hand is lowered, then after a wait the new one is
// drawn and all others are holstered. Before the level has settled the wait is skipped, so the
// starting weapon appears at once.
Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    WeaponBehavior* outgoing = WeaponAt(currentWeapon);
    // Kept in a member because PutAwayWeaponInHand plays the lowering on this animator.
    WeaponObjAnimatorComponent = outgoing ? outgoing->GetComponentInChildren<Animator>() : nullptr;
    // Cleared before the checks, so even a refused switch uses up the drop request.
    dropWeapon = false;
    if (!CanSelect(index, isOffhandThrow)) co_return;
    // Taking a real weapon makes the empty hands owned again, in case they were lost.
    if (index != WeaponSlots::kEmptyHands)
        if (WeaponBehavior* hands = WeaponAt(WeaponSlots::kEmptyHands)) hands->haveWeapon = true;
    PutAwayWeaponInHand();
    if (Settled()) {
        const bool vertical = outgoing && outgoing->verticalWeapon && !isOffhandThrow;
        if (hooks.setSwitchMove) hooks.setSwitchMove(vertical ? kVerticalSwitchMove : kSwitchMove);
        co_await WaitForSeconds(kLowerTime);
    }
    // Asked again after the wait, since the level clock has moved on; DrawWeapon uses the answer
    // to choose between an idle pose and a raising move.
    const bool settled = Settled();
    for (int slot = 0; slot < SlotCount(); ++slot) {
        // Slots without an object are skipped, so the dereference in HolsterWeapon relies on this
        // test.
        if (!weaponOrder[static_cast<std::size_t>(slot)]) continue;
        if (slot == index)
            DrawWeapon(slot, endOffhandThrow, settled);
        else
            HolsterWeapon(slot);
    }
}

// The weapon in hand stops aiming and reloading, and the switch begins: sound, camera and lowering.
void PlayerWeapons::PutAwayWeaponInHand() {
    if (FPSPlayerComponent) FPSPlayerComponent->ChangeZoomState(false);
    WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    if (inHand) {
        // A reload that loads fewer rounds at a time than a full clip is broken off part way, so
        // its animation returns to neutral and its round count starts again. A full-clip reload
        // needs only the stop below.
        if (sights && sights->reloading && inHand->bulletsToReload != inHand->bulletsPerClip) {
            Trigger(WeaponObjAnimatorComponent.get(), "Neutral");
            inHand->bulletsReloaded = 0;
        }
        inHand->StopCoroutine("Reload");
    }
    if (sights) sights->reloading = false;
    // Starts the switching time that UpdateTimers measures, during which SwitchGatesOpen refuses
    // further switches and the death drop.
    switchTime = Time::time;
    if (LevelTime() > kSilentTime) {
        // Grenade throws and the grenade display change weapons without the switch sound, though
        // the camera still moves.
        if (!offhandThrowActive && !displayingGrenade && aSource && changesnd)
            aSource->PlayOneShot(changesnd, 1.0f);
        if (CameraAnimatorComponent && CameraAnimatorComponent->isInitialized()) {
            CameraAnimatorComponent->speed = 1.0f;
            CameraAnimatorComponent->SetTrigger("CamSwitch");
        }
    }
    // At the level start the weapon in hand may still be inactive, and then there is nothing to
    // lower.
    if (inHand && inHand->gameObject().activeSelf()) {
        const bool sprintPose =
            FPSWalkerComponent && (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove);
        Trigger(WeaponObjAnimatorComponent.get(), sprintPose ? "SprintBack" : "Switch");
    }
}

void PlayerWeapons::DrawWeapon(int slot, bool endOffhandThrow, bool settled) {
    // The slot must hold a weapon; SelectWeapon makes sure of it through CanSelect before it gets
    // here.
    WeaponBehavior& weapon = *WeaponAt(slot);
    CurWeaponObjAnimatorComponent = weapon.GetComponentInChildren<Animator>();
    CurrentWeaponBehaviorComponent = &weapon;
    if (FPSPlayerComponent) {
        // The player and the pivot keep their own references to the weapon in hand, so they must
        // change together with CurrentWeaponBehaviorComponent.
        FPSPlayerComponent->WeaponBehaviorComponent = &weapon;
        if (WeaponPivot* pivot = FPSPlayerComponent->WeaponPivotComponent.get())
            pivot->childTransform = &weapon.transform();
    }
    if (hooks.weaponDrawn) hooks.weaponDrawn(weapon);
    // The object is activated before InitializeWeapon and the animation triggers, because Trigger
    // skips an animator that is not yet initialised.
    weapon.gameObject().SetActive(true);
    // The weapon back from an off-hand throw is ready half a switch sooner.
    if (endOffhandThrow) switchTime = Time::time - 0.5f;
    weapon.InitializeWeapon();
    // The ammunition display is left alone for the grenade slot.
    if (slot != grenadeWeapon && GameManager::Instance)
        GameManager::Instance->UpdateBullets(weapon.ammo, weapon.bulletsLeft);
    // Changes only now, after the lowering, so during the wait currentWeapon still names the
    // outgoing slot.
    currentWeapon = slot;
    if (!settled) {
        Trigger(CurWeaponObjAnimatorComponent.get(), "IdleForward");
        return;
    }
    // Brings the hands back up from the offset that SelectWeapon set before the wait.
    if (hooks.setSwitchMove) hooks.setSwitchMove(0.0f);
    const bool sprintPose =
        FPSWalkerComponent && (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove);
    Trigger(CurWeaponObjAnimatorComponent.get(), sprintPose ? "SprintBack" : "SwitchReverse");
}

void PlayerWeapons::HolsterWeapon(int slot) {
    GameObject& object = *weaponOrder[static_cast<std::size_t>(slot)];
    // Most slots are already off in a normal switch, and they return here untouched.
    if (!object.activeSelf()) return;
    Trigger(object.GetComponentInChildren<Animator>(), "SprintBack");
    object.SetActive(false);
}

void PlayerWeapons::StoreSelected(int slot) {
    // What is saved is the gun that GunOf gives for the slot, not the slot number itself.
    PlayerPrefs::SetInt("selectedWeaponIndex", WeaponSlots::GunOf(slot));
}

void PlayerWeapons::_NextWeaponButton(bool isAuto) {
    NextWeapon(isAuto);
}

// The cycling of the next-weapon controls; answers whether a weapon was taken.
bool PlayerWeapons::NextWeapon(bool isAuto) {
    Click();
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
    // While the camera is rotating the control is ignored, except when a drop has to be followed
    // by another counted weapon.
    if (rotating && !(dropWeapon && totalWeapons > 0)) return false;
    // The weaponOrder entry is checked too, because SelectWeapon skips a slot without an object
    // and would draw nothing. After a drop the backup weapon is left out as long as the cycle
    // looks for something else.
    const auto candidate = [this](int s) {
        const WeaponBehavior* weapon = WeaponAt(s);
        return weapon && weaponOrder[static_cast<std::size_t>(s)] && weapon->haveWeapon &&
               weapon->cycleSelect && s != currentWeapon && s != WeaponSlots::kEmptyHands &&
               !(dropWeapon && s == backupWeapon);
    };
    // Dereferences without a test, so it may only be asked about slots that passed candidate.
    const auto empty = [this](int s) { return Empty(*WeaponAt(s)); };
    const int next =
        WeaponCycling::Next(currentWeapon, SlotCount(), candidate, empty, isAuto && !haveNoBullets);
    if (next != WeaponCycling::kNone) {
        StartSelectWeapon(next, false, false);
        StoreSelected(next);
    }
    // Runs even when no weapon was found, so pressing the control still marks the tutorial as
    // done.
    AfterCycle(true);
    return next != WeaponCycling::kNone;
}

// The HUD follows the weapon in hand, and using the switch ends its tutorial.
void PlayerWeapons::AfterCycle(bool fromButton) {
    // Both directions of the cycle refresh the fire buttons; the previous-weapon keys pass false
    // and skip the tutorial and melee button work below.
    if (hooks.toggleFireButtons) hooks.toggleFireButtons();
    if (!fromButton) return;
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER) {
        PlayerPrefs::SetInt("SniperWeaponSwitch", 1);
        HideTutorial(tutorial.sniperWeaponSwitchObjects);
    } else if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) {
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        HideTutorial(tutorial.assaultWeaponSwitchObjects);
    }
    if (LevelSelectionNew::IsBotMatchMode() && hooks.checkMeleeButton) hooks.checkMeleeButton();
}

// Answers true when no owned gun can fire, and otherwise switches to the next weapon and answers
// false. The empty hands and the grenade are not counted. The flag set at the end holds until
// UpdateTimers finds ammunition again.
bool PlayerWeapons::CheckAllEmpty() {
    // A gun with shots left in its clip or in its reserve can still fire.
    for (int slot = 1; slot < SlotCount(); ++slot) {
        const WeaponBehavior* weapon = WeaponAt(slot);
        if (slot == grenadeWeapon || !weapon || !weapon->haveWeapon || Empty(*weapon)) continue;
        _NextWeaponButton(true);
        return false;
    }
    haveNoBullets = true;
    return true;
}

bool PlayerWeapons::SwitchGatesOpen() const {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const FPSPlayer* player = FPSPlayerComponent.get();
    const WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
    const bool dead = player && player->hitPoints < 1.0f;
    // Blocks only a sprinting player who is in the air; on the ground, or in the air without
    // sprinting, a switch may go on.
    if (walker && !(walker->grounded || !walker->sprintActive)) return false;
    if (switching || cameraToggleState || sprintSwitching) return false;
    // Firing holds the switch back, but not for a dead player, or a weapon caught mid-shot would
    // keep UpdateDeathDrop from running.
    if (inHand && inHand->shooting && !dead) return false;
    return !(walker && walker->holdingObject);
}

void PlayerWeapons::UpdateSwitchKeys() {
    const InputControl* input = InputComponent.get();
    if (!input) return;
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
    // A rotating camera blocks the wheel alone; the keys and the pad still work.
    if ((input->mouseWheel < 0.0f && !rotating) || input->selectPrevPress || input->xboxDpadLeftPress) {
        const auto candidate = [this](int s) {
            const WeaponBehavior* weapon = WeaponAt(s);
            return weapon && weapon->haveWeapon && weapon->cycleSelect && s != currentWeapon &&
                   s != WeaponSlots::kEmptyHands && !(dropWeapon && s == backupWeapon);
        };
        const int previous = WeaponCycling::Previous(currentWeapon, SlotCount(), candidate);
        if (previous != WeaponCycling::kNone) {
            StartSelectWeapon(previous, false, false);
            StoreSelected(previous);
            AfterCycle(false);
        }
        // The previous-weapon controls win when both directions are pressed in one frame, even if
        // no weapon was found.
        return;
    }
    if (input->mouseWheel > 0.0f || input->selectNextPress || input->xboxDpadRightPress ||
        (dropWeapon && totalWeapons > 0)) {
        // After a drop with nothing else to cycle to, the backup weapon or empty hands come up, so the
        // drop does not cycle again every frame.
        if (!NextWeapon(false) && dropWeapon) StartSelectWeapon(SlotAfterDrop(), false, false);
        // currentWeapon may still be the outgoing slot here, as the switch started above changes
        // it only when the new weapon is drawn.
        if (currentWeapon < SlotCount() - 1) {
            PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
            HideTutorial(tutorial.coverWeaponSwitchObjects);
        }
    }
}

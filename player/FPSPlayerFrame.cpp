// The player's per-frame work: scope zoom, bullet time, the zoom button, regeneration, the hit marker and
// the crosshair.
#include <exception>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"

namespace {
constexpr float kEaseRate = 3.0f;
constexpr float kHitMarkerSeconds = 0.3f;
constexpr float kCrosshairReturnDelay = 0.2f;
constexpr float kCrosshairRayLength = 100.0f;
constexpr float kCrosshairAimDistance = 200.0f;
// Hold thresholds of the zoom button by zoom mode: hold, toggle, both.
constexpr float kZoomDelays[] = {0.0f, 999.0f, 0.4f};

void SetColorIfChanged(Image& image, const Color& color) {
    if (!(image.color() == color)) image.SetColor(color);
}

void SetEnabledIfChanged(Behaviour& behaviour, bool value) {
    if (behaviour.enabled() != value) behaviour.SetEnabled(value);
}
}  // namespace

// The order matters: the current weapon is fetched first because the later steps read it, the zoom
// delay is set before the button uses it, and the crosshair comes last because it needs this
// frame's zoom state. In ASSAULT the weapon is not fetched here.
void FPSPlayer::Update() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT) {
        try {
            WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
            if (zoomed) ApplyScopeZoom();
        } catch (const std::exception&) {
            // No inventory yet: the weapon keeps its own zoom.
        }
    }
    UpdateBulletTime();
    // zoomMode is an index into kZoomDelays and must be 0, 1 or 2.
    if (IronsightsComponent) zoomDelay = kZoomDelays[IronsightsComponent->zoomMode];
    UpdateRegeneration();
    UpdateZoomButton();
    UpdateHitMarker();
    UpdateCrosshair();
}

void FPSPlayer::ApplyScopeZoom() {
    Scrollbar* slider = nullptr;
    if (scope1 && scope1->activeInHierarchy())
        slider = zoomScroller.get();
    else if (scope2 && scope2->activeInHierarchy())
        slider = zoomScroller2.get();
    // With neither scope active the field of view stays as it is. The cast below drops the
    // fraction: a slider at 0.5 gives 7.69, so 7.
    if (!slider) return;
    // A slider at 0 gives a field of view of 12, at 1 of 5.
    WeaponBehaviorComponent->zoomFOV =
        static_cast<float>(static_cast<int>(100.0f / ((slider->value() + 0.8f) * 10.0f)));
}

void FPSPlayer::UpdateBulletTime() {
    if (!allowBulletTime) return;
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (InputComponent && InputComponent->bulletTimePress) {
        if (bulletTimeActive) {
            if (walker) walker->moveSpeedMult = 1.0f;
            bulletTimeActive = false;
        } else {
            if (walker) walker->moveSpeedMult = Mathf::Max(sloMoMoveSpeed, 1.0f);
            bulletTimeActive = true;
        }
    }
    if (otherfx) otherfx->SetPitch(Time::timeScale);
    if (hitmarkfx) hitmarkfx->SetPitch(Time::timeScale);
    // A paused game (time scale 0) is left alone.
    if (Time::timeScale <= 0.0f || restarting) return;
    // Keeps the number of physics steps per real second the same: at half speed, a step of 0.02
    // becomes 0.01.
    Time::fixedDeltaTime = initialFixedTime * Time::timeScale;
    if (bulletTimeActive) {
        bullettimefxstate = true;
        Time::timeScale = Mathf::MoveTowards(Time::timeScale, bulletTimeSpeed, kEaseRate * Time::deltaTime);
        return;
    }
    // bullettimefxstate remembers bullet time that has just ended, so the walking speed is reset
    // once and not in every normal frame.
    if (bullettimefxstate) {
        if (walker) walker->moveSpeedMult = 1.0f;
        bullettimefxstate = false;
    }
    // The last 0.05 is closed in one step: 0.9 still eases, 0.96 becomes 1. A scale above 1 is
    // also set to 1 here.
    if (1.0f - Mathf::Abs(Time::timeScale) > 0.05f)
        Time::timeScale = Mathf::MoveTowards(Time::timeScale, 1.0f, kEaseRate * Time::deltaTime);
    else
        Time::timeScale = 1.0f;
}

// Sets the flag, then the overlay, then the field of view; ApplyScopeZoom comes last because it
// picks its slider by the scope object that is active. The match manager is preferred when both
// managers exist.
void FPSPlayer::ChangeZoomState(bool flag) {
    zoomed = flag;
    if (MultiPlayerManager::Instance) {
        if (flag)
            MultiPlayerManager::Instance->ShowScope();
        else
            MultiPlayerManager::Instance->HideScope();
    } else if (GameManager::Instance) {
        if (flag)
            GameManager::Instance->ShowScope();
        else
            GameManager::Instance->HideScope();
    }
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT && zoomed && WeaponBehaviorComponent)
        ApplyScopeZoom();
}

void FPSPlayer::UpdateRegeneration() {
    // Healing waits for healthRegenDelay seconds without damage: with the last hit at 10 and a
    // delay of 5, it starts after 15.
    if (!regenerateHealth || hitPoints >= maxRegenHealth || Time::time <= timeLastDamaged + healthRegenDelay)
        return;
    try {
        HealPlayer(healthRegenRate * Time::deltaTime, false);
        UpdateManagerText();
    } catch (const std::exception&) {
        // Healed without a HUD to show it.
    }
}

// A press toggles the zoom, and letting go ends it when the button was down longer than the
// threshold. With 0.4, a tap of 0.2 seconds leaves the zoom on until the next press, while a hold
// of 1 second ends with the release. A threshold of 0 ends it on release, 999 in practice does
// not.
void FPSPlayer::UpdateZoomButton() {
    const InputControl* input = InputComponent.get();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!input || !walker || !weapon) return;
    const float now = Time::time;
    // Time::time slows with the time scale, so scaling the threshold keeps it at 0.4 real seconds:
    // at half speed it is 0.2 game seconds.
    const float threshold = zoomDelay * Time::timeScale;
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    // Reloading, a blocked hit, prone movement or a hidden weapon count as letting go, even with
    // the button still down.
    bool release = true;
    if (!input->zoomHold) {
        blockState = false;
    } else if (weapon->canZoom && !blockState && !reloading && !walker->proneMove && !walker->hideWeapon) {
        release = false;
        if (!zoomStartState) {
            zoomStart = now;
            // The two state flags make each press and each release act once, not in every frame
            // the button stays as it is.
            zoomStartState = true;
            zoomEndState = false;
            if (zoomEnd - now < threshold) ChangeZoomState(!zoomed);
        }
    }
    if (release && !zoomEndState) {
        zoomEnd = now;
        zoomEndState = true;
        zoomStartState = false;
        if (now - zoomStart > threshold) ChangeZoomState(false);
    }
    // Moving prone ends the zoom whatever the threshold says. The flags are put in the released
    // state, so a button still held is taken as a new press afterwards.
    if (walker->proneMove) {
        zoomEndState = true;
        zoomStartState = false;
        ChangeZoomState(false);
    }
    if (zoomed) {
        zoomBtnState = false;
    } else if (!zoomBtnState) {
        // Stamped once when the zoom ends; UpdateCrosshair waits kCrosshairReturnDelay from here.
        zoomStopTime = now;
        zoomBtnState = true;
    }
}

void FPSPlayer::UpdateHitMarker() {
    if (!hitmarkerImage) return;
    if (Time::time < hitTime + kHitMarkerSeconds) {
        const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
        const bool melee = !weapon || weapon->meleeSwingDelay != 0.0f || weapon->meleeActive;
        // The flag lets the sound play once per display; a second hit within 0.3 seconds prolongs
        // the marker silently.
        if (!hitMarkerState && !melee) {
            hitmarkerImage->SetEnabled(true);
            if (hitmarkfx && hitMarker) hitmarkfx->PlayOneShot(hitMarker);
            hitMarkerState = true;
        }
    } else {
        hitMarkerState = false;
        SetEnabledIfChanged(*hitmarkerImage, false);
    }
}

void FPSPlayer::UpdateCrosshair() {
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (InputComponent) pickUpBtnState = !InputComponent->useHold;
    if (!reticleImage || !weapon) return;
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    const bool shouldShow =
        (!reloading && (!zoomed || (dzAiming && !weapon->zoomIsBlock) || weapon->showZoomedCrosshair)) ||
        thirdPerson;
    const float now = Time::time;
    const bool levelStarted = PlayerPrefs::GetInt("Start_CutScene") == 1;
    if (!shouldShow) {
        // Bare hands, or a melee weapon that cannot block, leave the crosshair as it is.
        if ((weapon->meleeSwingDelay == 0.0f || weapon->zoomIsBlock) && !weapon->unarmed &&
            crosshairVisibleState) {
            reticleImage->SetEnabled(false);
            crosshairVisibleState = false;
        }
    } else if (levelStarted && !crosshairVisibleState &&
               (weapon->bulletsPerClip == weapon->bulletsToReload ||
                weapon->reloadLastStartTime + weapon->reloadLastTime < now) &&
               now - zoomStopTime >= kCrosshairReturnDelay) {
        reticleImage->SetEnabled(true);
        crosshairVisibleState = true;
    }
    if (!levelStarted) return;
    // Starts at 0, so a weapon without an aiming crosshair can have an enabled but invisible one.
    float alpha = 0.0f;
    if (crosshairEnabled && weapon->showAimingCrosshair) {
        const WeaponPivot* pivot = WeaponPivotComponent.get();
        if (pivot && pivot->deadzoneZooming) {
            if (thirdPerson)
                alpha = initialReticleColor.a;
            else if (zoomed)
                alpha = 1.0f;
            else
                alpha = pivot->swayLeadingMode ? initialReticleColor.a : 0.0f;
        } else {
            alpha = pivot && pivot->deadzoneLooking ? 1.0f : initialReticleColor.a;
        }
    }
    reticleColor.a = alpha;
    SetColorIfChanged(*reticleImage, reticleColor);
}

void FPSPlayer::LateUpdate() {
    PlaceCrosshair();
}

void FPSPlayer::PlaceCrosshair() {
    // Viewport coordinates, from 0 to 1 across the screen. This middle is kept when the aim does
    // not follow the weapon, or without a weapon or camera.
    Vector3 point(0.5f, 0.5f, 0.0f);
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    const bool aimFollowsWeapon = (MouseLookComponent && MouseLookComponent->dzAiming) || raycastCrosshair;
    Camera* camera = mainCamTransform ? mainCamTransform->GetComponent<Camera>() : nullptr;
    if (aimFollowsWeapon && weapon && !weapon->unarmed && camera) {
        // A surface within 100 units along the weapon's direction gets the crosshair; with no hit,
        // a point 200 units ahead of the weapon takes its place.
        if (Physics::Raycast(mainCamTransform->position(), weapon->weaponLookDirection, hit,
                             kCrosshairRayLength, rayMask)) {
            point = camera->WorldToViewportPoint(hit.point);
        } else {
            const Transform* child =
                WeaponPivotComponent ? WeaponPivotComponent->childTransform.get() : nullptr;
            const Vector3 ahead = child ? child->forward() : mainCamTransform->forward();
            point = camera->WorldToViewportPoint(weapon->origin + kCrosshairAimDistance * ahead);
        }
    }
    camCrosshairPos = point;
    const Vector2 anchor(point.x, point.y);
    // Equal minimum and maximum anchors pin the rect to one point of the screen, so it moves
    // without being stretched.
    for (RectTransform* rect : {reticleRect.get(), hitmarkerRect.get()}) {
        if (!rect) continue;
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
    }
    if (hitmarkerImage) {
        Color marker = hitmarkerColor;
        marker.a = 0.7f;
        SetColorIfChanged(*hitmarkerImage, marker);
    }
}

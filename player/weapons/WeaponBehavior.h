#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

/// One weapon of the inventory. So far only what the player body reads of it (zoom, blocking,
/// crosshair, reload and aim); firing, reloading and switching fill it in.
class WeaponBehavior : public Behaviour {
public:
    /// The zoom button aims this weapon.
    bool canZoom = true;
    /// The zoom button raises this weapon as a guard instead of aiming it.
    bool zoomIsBlock = false;
    /// A hit drops the guard instead of only breaking it for the moment.
    bool hitCancelsBlock = false;
    /// Share of damage a raised guard stops (0 = none).
    float blockDefenseAmt = 0.0f;
    /// The guard stops only melee attacks.
    bool onlyBlockMelee = false;
    /// Dot product with the attacker's direction the guard covers.
    float blockCoverage = 0.5f;
    /// Sound of a blocked hit.
    AudioClipRef blockSound;
    /// Game time of the last shot (or swing) and the time between shots.
    float shootStartTime = -16.0f;
    float fireRate = 0.1f;
    /// The crosshair stays while zoomed; the crosshair is drawn at all while aiming.
    bool showZoomedCrosshair = false;
    bool showAimingCrosshair = true;
    /// Melee weapons swing after this delay (0 for guns); a swing is under way.
    float meleeSwingDelay = 0.0f;
    bool meleeActive = false;
    /// The empty hands.
    bool unarmed = false;
    /// Magazine size and the rounds in it now.
    int bulletsPerClip = 30;
    int bulletsToReload = 30;
    /// Game time the last reload began and how long it took.
    float reloadLastStartTime = -16.0f;
    float reloadLastTime = 1.0f;
    /// Where shots leave and where the weapon points, in world space.
    Vector3 origin;
    Vector3 weaponLookDirection = Vector3::forward;
    /// Field of view while zoomed; the scope slider sets it outside Assault.
    float zoomFOV = 40.0f;
    /// The trigger is held.
    bool shooting = false;
};

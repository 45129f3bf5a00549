#pragma once

class OrvikObjectPool;

/// The object pool every gameplay scene with the player rig places: the one-shot sound emitters, the
/// spent shells of each gun class, the thrown grenades, the arrows and the bullet marks, laid out as
/// `PoolSlots` says. Its rings fill while the level loads.
namespace LevelPool {
inline constexpr const char* kObjectName = "Object Pool";
inline constexpr const char* kSoundEmitterTemplate = "Sound Emitter";
inline constexpr const char* kPistolShellTemplate = "Pistol Shell";
inline constexpr const char* kRifleShellTemplate = "Rifle Shell";
inline constexpr const char* kShotgunShellTemplate = "Shotgun Shell";
inline constexpr const char* kSniperShellTemplate = "Sniper Shell";
inline constexpr const char* kGrenadeTemplate = "Thrown Grenade";
inline constexpr const char* kArrowTemplate = "Arrow";

/// Registers the templates the rings copy (the bullet mark's too).
void RegisterTemplates();
/// Builds the pool into the scene being built (registering its templates first).
OrvikObjectPool& Build();
}  // namespace LevelPool

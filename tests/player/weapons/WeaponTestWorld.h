#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "player/weapons/GunData.h"
#include "player/weapons/GunLoadout.h"
#include "tests/player/PlayerTestWorld.h"

/// The test level with the weapon in hand loaded and ready: whatever gun the rig starts with, it carries
/// the default tuning of the gun table, the level has settled (reloads are allowed), the draw's ready
/// time has passed and every hit the weapon casts is recorded.
class WeaponTestWorld : public PlayerTestWorld {
protected:
    struct RecordedHit {
        Vector3 point;
        Vector3 direction;
        bool secondCast = false;
        GameObject* object = nullptr;
    };
    std::vector<RecordedHit> hits;
    AudioClipRef fireClip = AudioClip::Create("fire", 441, 1, 44100);
    /// A clock-sample time so far ahead that the button-up sample never comes.
    static constexpr float kNoClockSample = 1.0e9f;

    void LoadArmed(int mode = LevelSelectionNew::ASSAULT) {
        Load(mode);
        hits.clear();
        world.RunFor(2.1);
        WeaponBehavior& weapon = Weapon();
        ApplyGunData(weapon, GunData{});
        // As a weapon's start clamps it: the default gun reloads its whole clip at once.
        weapon.bulletsToReload = weapon.bulletsPerClip;
        // It holds still (no spray, kick or climb) unless a test asks for them, so aim checks stay exact.
        weapon.shotSpread = 0.0f;
        weapon.kickUp = weapon.kickSide = weapon.kickRoll = 0.0f;
        weapon.useViewClimb = false;
        weapon.fireSnd = fireClip;
        weapon.bulletsLeft = 30;
        weapon.ammo = 90;
        weapon.fireRate = 0.1f;
        weapon.readyTime = 0.0f;
        weapon.InitializeWeapon();
        // The tests write the rig's readings (and the motor's sprint and hiding flags) themselves, so the
        // motor stands still.
        // The tests call Fire() themselves with the trigger at rest (the weapon's own trigger stays still),
        // and the button-up clock sample is kept out of their way.
        Walker().SetEnabled(false);
        weapon.readRig = nullptr;
        weapon.rig.fireHold = false;
        weapon.oldTimeSampledAt = kNoClockSample;
        weapon.hitObject = [this](const RaycastHit& hit, const Vector3& direction, bool secondCast) {
            hits.push_back({hit.point, direction, secondCast, hit.gameObject()});
        };
        world.RunFrames(1);
    }

    /// A solid board of 6 × 6 m facing the camera, `distance` ahead of it.
    GameObject& Board(float distance, const char* name = "Board", int layer = 0) {
        Transform& camera = *player->mainCamTransform;
        auto& board = GameObject::Create(name);
        board.layer = layer;
        board.transform().SetPosition(camera.position() + camera.forward() * distance);
        board.transform().SetRotation(camera.rotation());
        board.AddComponent<BoxCollider>().SetSize({6.0f, 6.0f, 0.1f});
        Physics::SyncTransforms();
        return board;
    }

    /// The voices the weapon holder's fire sources started (both alternating sources).
    std::vector<NullAudioBackend::Record> FireVoices() const {
        std::vector<NullAudioBackend::Record> voices;
        for (const auto& record : AudioSystem::Null()->Started())
            if (record.voice.clip == fireClip) voices.push_back(record);
        return voices;
    }
};

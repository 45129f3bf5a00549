#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "tests/player/weapons/PoolFixture.h"

namespace {

/// A level's pool (sound emitters and the bullet-mark ring) and a weapon root carrying the greybox
/// effects. The weapon, motor and look it reads sit on a switched-off object: only their fields count.
class EffectsFixture : public PoolFixture {
protected:
    WeaponEffects* effects = nullptr;
    WeaponBehavior* weapon = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    SmoothMouseLook* look = nullptr;
    OrvikObjectPool* pool = nullptr;

    void Build(int markRing = WeaponEffectsRig::kBulletMarkRingSize) {
        WeaponEffectsRig::RegisterTemplates();
        std::vector<std::pair<std::string, int>> rings(PoolSlots::kCount - 1, {"", 0});
        rings[PoolSlots::kBulletMarks - 1] = {WeaponEffectsRig::kBulletMarkTemplate, markRing};
        pool = &MakePool(16, rings);

        GameObject& parts = GameObject::Create("Rig Parts");
        parts.SetActive(false);
        weapon = &parts.AddComponent<WeaponBehavior>();
        walker = &parts.AddComponent<FPSRigidBodyWalker>();
        look = &parts.AddComponent<SmoothMouseLook>();

        GameObject& root = GameObject::Create("Weapon Root");
        auto& inventory = root.AddComponent<PlayerWeapons>();
        effects = &WeaponEffectsRig::Build(root);
        effects->FPSWalkerComponent = walker;
        effects->MouseLookComponent = look;
        world.RunFrames(1);
        // The inventory starts with no weapons of its own: the one in hand is the test's.
        inventory.CurrentWeaponBehaviorComponent = weapon;
    }

    /// A solid box of `size` at `position`, with a tag and a layer.
    GameObject& Block(const std::string& tag, const Vector3& position = {0, 0, 5},
                      const Vector3& size = {4, 4, 0.2f}, int layer = 0) {
        GameObject& block = GameObject::Create("Block " + tag);
        block.tag = tag;
        block.layer = layer;
        block.transform().SetPosition(position);
        block.AddComponent<BoxCollider>().SetSize(size);
        Physics::SyncTransforms();
        return block;
    }

    /// What a ray from the origin straight ahead hits.
    static RaycastHit Shoot(const Vector3& from = Vector3::zero,
                            const Vector3& direction = Vector3::forward) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(from, direction, hit, 100.0f));
        return hit;
    }

    /// The impact sounds started so far (ring 0's emitters), in order.
    static std::vector<NullAudioBackend::Record> Voices() { return AudioSystem::Null()->Started(); }

    /// The particles alive in a system.
    static std::vector<ParticleSystem::Particle> Particles(const ParticleSystem& system) {
        std::vector<ParticleSystem::Particle> live(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(live);
        return live;
    }
    static ParticleSystem& SystemOf(GameObject& effect, int child = 0) {
        return *effect.transform().GetChild(child)->GetComponent<ParticleSystem>();
    }
    /// The holders of the bullet-mark ring that are out in the level.
    int MarksOut() const {
        int out = 0;
        for (const auto& holder : pool->objRegistry[PoolSlots::kBulletMarks].pooledObjs)
            out += holder && holder->activeSelf();
        return out;
    }
};

}  // namespace

/*
 * Builds three destructible props out of primitives and hands each back as its root object.
 * Position and scale go on the root; collider, sound and damage behaviour are then added as
 * components. The crate and the mine also own a child object, for splinters and for a trigger
 * zone, which moves and scales with the root.
 */
#include "scenes/DestructibleProps.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/weapons/destructibles/ExplosiveObject.h"
#include "player/weapons/destructibles/MineExplosion.h"
#include "player/weapons/hits/BreakableObject.h"

namespace {
const Color kBarrelRed(0.75f, 0.12f, 0.08f, 1.0f);
const Color kWood(0.55f, 0.38f, 0.2f, 1.0f);
}  // namespace

GameObject& DestructibleProps::Barrel(const Vector3& at) {
    GameObject& barrel = CreatePrimitiveObject(PrimitiveType::Cylinder, kBarrelRed, kBarrelName);
    // A cylinder is 2 units tall at scale 1, so at 0.6 the barrel is 1.2 tall and half of that
    // lifts its base to the ground.
    barrel.transform().SetPosition(at + Vector3(0.0f, 0.6f, 0.0f));
    barrel.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    barrel.AddComponent<CapsuleCollider>();
    barrel.AddComponent<AudioSource>().spatialBlend = 1.0f;
    barrel.AddComponent<ExplosiveObject>();
    return barrel;
}

GameObject& DestructibleProps::Crate(const Vector3& at) {
    GameObject& crate = CreatePrimitiveObject(PrimitiveType::Box, kWood, kCrateName);
    crate.tag = "Wood";
    crate.transform().SetPosition(at + Vector3(0.0f, 0.4f, 0.0f));
    crate.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    crate.AddComponent<BoxCollider>();
    auto& splinters = GameObject::Create("Splinters").AddComponent<ParticleSystem>();
    splinters.transform().SetParent(&crate.transform(), false);
    // Stopped at once, so no splinters fly while the crate is whole; the breakable below holds the
    // link to them.
    splinters.Stop(true);
    // Splinters already in the air stay in world space instead of following the crate.
    splinters.simulationSpace = ParticleSystem::SimulationSpace::World;
    // At 24 a second, each living 1.2 seconds, about 29 splinters are in the air at once.
    splinters.rateOverTime = 24.0f;
    splinters.startLifetime = 1.2f;
    splinters.startSpeed = 3.0f;
    splinters.startSize = 0.12f;
    splinters.gravityModifier = 1.0f;
    splinters.startColor = kWood;
    splinters.endColor = kWood;
    crate.AddComponent<BreakableObject>().breakParticles = &splinters;
    return crate;
}

GameObject& DestructibleProps::Mine(const Vector3& at) {
    GameObject& mine =
        CreatePrimitiveObject(PrimitiveType::Cylinder, Color(0.3f, 0.32f, 0.2f, 1.0f), kMineName);
    mine.transform().SetPosition(at + Vector3(0.0f, 0.3f, 0.0f));
    mine.transform().SetLocalScale({0.5f, 0.06f, 0.5f});
    mine.AddComponent<SphereCollider>().SetRadius(1.0f);
    mine.AddComponent<AudioSource>().spatialBlend = 1.0f;
    mine.AddComponent<MineExplosion>().radius = 1.0f;
    GameObject& zone = GameObject::Create("Mine Zone");
    zone.transform().SetParent(&mine.transform(), false);
    auto& trigger = zone.AddComponent<SphereCollider>();
    trigger.SetRadius(1.2f);
    trigger.SetIsTrigger(true);
    // The second MineExplosion of the mine: this flag marks it as the trigger zone's, while the
    // one on the body carries the radius.
    zone.AddComponent<MineExplosion>().isRadiusCollider = true;
    return mine;
}

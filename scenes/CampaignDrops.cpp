/*
 * Builds the campaign's health, grenade and gun drops and connects soldier deaths to them.
 * Register gives each drop name a builder, and Wire writes the same names into the level's HUD
 * settings and installs the AI hooks. When a hook fires, it asks the current GameManager to place
 * a drop or grant a pickup. Names are the link between the two halves, so both must agree on them
 * and on the range of gun numbers.
 */
#include "scenes/CampaignDrops.h"

#include <string>

#include "ai/core/AIHooks.h"
#include "ai/extras/ExtrasHooks.h"
#include "ai/extras/GamePlayPickups.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/WeaponPickup.h"
#include "player/weapons/drops/DestroyGunsAfterTime.h"
#include "scenes/GunModels.h"

namespace {
const Color kPackWhite(0.92f, 0.92f, 0.9f, 1.0f);
const Color kCrossRed(0.85f, 0.1f, 0.1f, 1.0f);
const Color kGrenadeGreen(0.25f, 0.35f, 0.15f, 1.0f);
// Pickups are taken from a step away, so the player need not stand exactly on them.
constexpr float kPackReach = 1.4f;
constexpr float kGunReach = 1.6f;
constexpr float kGunLifetime = 30.0f;

// Register and Wire both take gun names from here, which keeps the registered and requested names
// identical.
std::string GunDropName(int gun) {
    return "Dropped Gun " + std::to_string(gun);
}

GameObject& Part(GameObject& parent, PrimitiveType type, const Color& color, const char* name,
                 const Vector3& at, const Vector3& size) {
    GameObject& part = CreatePrimitiveObject(type, color, name);
    // With false the part keeps its local values, so the position and size that follow are
    // relative to the parent.
    part.transform().SetParent(&parent.transform(), false);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    return part;
}

// Reach is the full edge of the cube, so a pack's 1.4 extends 0.7 to each side of its centre.
void Trigger(GameObject& root, float reach) {
    auto& area = root.AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    area.SetSize({reach, reach, reach});
}

GameObject& HealthPack() {
    GameObject& root = GameObject::Create(CampaignDrops::kHealthDrop);
    Part(root, PrimitiveType::Box, kPackWhite, "Case", Vector3::zero, {0.4f, 0.25f, 0.3f});
    // The case's top is at 0.125 and the bars span 0.12 to 0.14, so the cross stands 0.015 proud
    // of the lid instead of flickering into it.
    Part(root, PrimitiveType::Box, kCrossRed, "Cross Bar", {0.0f, 0.13f, 0.0f}, {0.24f, 0.02f, 0.07f});
    Part(root, PrimitiveType::Box, kCrossRed, "Cross Post", {0.0f, 0.13f, 0.0f}, {0.07f, 0.02f, 0.24f});
    Trigger(root, kPackReach);
    root.AddComponent<CombatAI::GamePlayPickups>().pickUp = CombatAI::GamePlayPickups::PickUpType::isHealth;
    return root;
}

GameObject& GrenadePack() {
    GameObject& root = GameObject::Create(CampaignDrops::kGrenadeDrop);
    Part(root, PrimitiveType::Sphere, kGrenadeGreen, "Grenade", Vector3::zero, {0.2f, 0.24f, 0.2f});
    Trigger(root, kPackReach);
    root.AddComponent<CombatAI::GamePlayPickups>().pickUp = CombatAI::GamePlayPickups::PickUpType::isNade;
    return root;
}

// The gun falls from the soldier's hand and lies where it lands; standing by it shows the pickup button.
GameObject& GunDrop(int gun) {
    GameObject& root = GameObject::Create(GunDropName(gun));
    root.tag = "Usable";
    // A number missing from the gun table still yields a drop with a body and a pickup, just
    // without a model.
    if (const GunData* data = GunTable::Game().Find(gun)) BuildGunModel(*data, root.transform());
    // The solid box goes on a child because the root carries the larger trigger box; the one gives
    // the gun its physical shape, the other senses who is near.
    GameObject& solid = GameObject::Create("Gun Body");
    solid.transform().SetParent(&root.transform(), false);
    solid.AddComponent<BoxCollider>().SetSize({0.12f, 0.2f, 0.7f});
    Trigger(root, kGunReach);
    // One rigid body on the root moves the model, the solid box and the trigger together.
    root.AddComponent<Rigidbody>().SetMass(3.0f);
    auto& pickup = root.AddComponent<WeaponPickup>();
    pickup.weaponNumber = gun;
    // The player's trigger contact switches it on while he stands by it.
    pickup.SetEnabled(false);
    // Left lying, it goes after a while (not while the player stands by it).
    root.AddComponent<DestroyGunsAfterTime>().time = kGunLifetime;
    return root;
}

void WireSoldierDeaths() {
    using CombatAI::AIHooks;
    // The handlers look up the level when they fire instead of capturing the one passed to Wire,
    // so they hold no reference to a level that has gone. With no current level they do nothing.
    AIHooks::dropGun = [](int gun, Transform* at) {
        if (GameManager* level = GameManager::Instance.get(); level && at)
            level->InstantiatePickAble(gun, *at);
    };
    AIHooks::dropHealth = [](Transform& at) {
        if (GameManager* level = GameManager::Instance.get()) level->InstantiatePickAbleHeal(at);
    };
    AIHooks::dropGrenade = [](Transform& at) {
        if (GameManager* level = GameManager::Instance.get()) level->InstantiatePickAbleNade(at);
    };
    CombatAI::ExtrasHooks::campaignGrant = [](CombatAI::ExtrasHooks::Grant grant) {
        GameManager* level = GameManager::Instance.get();
        if (!level) return;
        // Any grant other than a grenade is treated as health, so a new kind of grant needs its
        // own branch here.
        if (grant == CombatAI::ExtrasHooks::Grant::Grenade)
            level->PickedNade();
        else
            level->HealthPickUp();
    };
}
}  // namespace

void CampaignDrops::Register() {
    Templates::Register(kHealthDrop, []() -> GameObject& { return HealthPack(); });
    Templates::Register(kGrenadeDrop, []() -> GameObject& { return GrenadePack(); });
    // The gun number is captured by value, since the builder runs after the loop variable is gone.
    for (int gun = 0; gun < kDroppedGuns; ++gun)
        Templates::Register(GunDropName(gun), [gun]() -> GameObject& { return GunDrop(gun); });
}

void CampaignDrops::Wire(GameManager& level) {
    level.hud.pickAbleHeal = kHealthDrop;
    level.hud.pickAbleNade = kGrenadeDrop;
    // Clearing first keeps a second wiring from appending duplicates. Names are then pushed in
    // order from 0, so an entry's index equals its gun number.
    level.hud.PickAbleWeapons.clear();
    for (int gun = 0; gun < kDroppedGuns; ++gun)
        level.hud.PickAbleWeapons.push_back(GunDropName(gun));
    WireSoldierDeaths();
}

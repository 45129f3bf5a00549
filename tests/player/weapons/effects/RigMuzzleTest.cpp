#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/viewmodel/GunSway.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {

class RigMuzzleTest : public InventoryTestWorld {
protected:
    // How far the model of `weapon` reaches along the weapon's forward (its renderers, the flash left out).
    static float FrontOfModel(WeaponBehavior& weapon) {
        const Vector3 forward = weapon.transform().forward();
        std::vector<MeshRenderer*> parts;
        weapon.gameObject().GetComponentsInChildren(parts, true);
        float front = -1e9f;
        for (const MeshRenderer* part : parts) {
            if (part == weapon.FPmuzzleRenderer.get()) continue;
            const Bounds box = part->bounds();
            const float reach = Vector3::Dot(box.center, forward) + std::abs(forward.x) * box.extents.x +
                                std::abs(forward.y) * box.extents.y + std::abs(forward.z) * box.extents.z;
            front = std::max(front, reach);
        }
        return front;
    }
};

// Each gun of the rig flashes at the front of its own barrel, tinted under water as the inventory says;
// blades and the grenade have no muzzle.
TEST_F(RigMuzzleTest, EveryGunFlashesAtTheEndOfItsBarrelAndBladesAndGrenadesDoNot) {
    Load(LevelSelectionNew::ASSAULT);
    PlayerWeapons& inventory = Inventory();
    for (int slot = 1; slot < inventory.SlotCount(); ++slot) {
        WeaponBehavior& weapon = Slot(slot);
        const GunData* gun = GunTable::Game().Find(weapon.weaponNumber - 1);
        ASSERT_NE(gun, nullptr) << slot;
        SCOPED_TRACE(gun->name);
        const bool blade = gun->gunClass == GunClass::Melee || gun->gunClass == GunClass::Grenade;
        ASSERT_EQ(!weapon.muzzleFlashTransform, blade);
        if (blade) continue;
        const Vector3 forward = weapon.transform().forward();
        const float flash = Vector3::Dot(weapon.muzzleFlashTransform->position(), forward);
        EXPECT_NEAR(flash, FrontOfModel(weapon), 0.02f) << "the flash sits at the barrel's end";
        EXPECT_EQ(weapon.waterMuzzleFlashColor, inventory.waterMuzzleFlashColor);
        EXPECT_TRUE(weapon.muzzleFlash && weapon.emitTracers && weapon.fadeMuzzleFlash);
    }
}

// The weapon root carries the effects (one impact set per surface) and the sway of the gun in hand.
TEST_F(RigMuzzleTest, TheWeaponRootCarriesTheImpactsAndTheSway) {
    Load(LevelSelectionNew::ASSAULT);
    GameObject& root = *player->weaponObj;
    const WeaponEffects* effects = root.GetComponent<WeaponEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(player->WeaponEffectsComponent.get(), effects);
    for (const Ref<GameObject>* impact :
         {&effects->stoneImpact, &effects->dirtImpact, &effects->metalImpact, &effects->woodImpact,
          &effects->waterImpact, &effects->glassImpact, &effects->fleshImpact})
        EXPECT_TRUE(*impact);
    EXPECT_FALSE(effects->stoneMarksID.empty());
    EXPECT_NE(root.GetComponent<GunSway>(), nullptr);
}

// A fallen player's dropped gun puts its flash out at once; it lights again on the next shot.
TEST_F(RigMuzzleTest, ADroppedGunsFlashIsPutOut) {
    Load(LevelSelectionNew::ASSAULT);
    WeaponBehavior& weapon = *Inventory().CurrentWeaponBehaviorComponent;
    ASSERT_TRUE(weapon.FPmuzzleRenderer);
    weapon.FPmuzzleRenderer->SetEnabled(true);
    weapon.muzzleLightComponent->SetEnabled(true);
    weapon.muzzleFlashColor.a = 0.5f;
    weapon.HideMuzzleFlash();
    EXPECT_FALSE(weapon.FPmuzzleRenderer->enabled());
    EXPECT_FALSE(weapon.muzzleLightComponent->enabled());
    EXPECT_EQ(weapon.muzzleFlashColor.a, 0.0f);
    EXPECT_TRUE(weapon.muzzleFlashTransform->gameObject().activeSelf()) << "the muzzle itself stays";
}

}  // namespace

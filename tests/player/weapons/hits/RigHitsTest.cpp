#include "ai/HealthScript.h"
#include "platform/scene/Templates.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/HitRouting.h"
#include "scenes/SoldierTemplates.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

class RigHitsTest : public WeaponTestWorld {};

TEST_F(RigHitsTest, TheRigsWeaponHitsThroughTheRouting) {
    Load(LevelSelectionNew::ASSAULT);
    ASSERT_TRUE(Weapon().hitObject);
    GameObject& crate = Board(5.0f, "Crate", 1);
    auto& breakable = crate.AddComponent<BreakableObject>();
    RaycastHit hit;
    hit.collider = crate.GetComponent<Collider>();
    hit.point = crate.transform().position();
    Weapon().hitObject(hit, player->mainCamTransform->forward(), false);
    EXPECT_EQ(breakable.damageTaken, float(Weapon().damage));
}

// A rifle shot at a soldier's chest hurts it by the trunk's factor; one at its head by the head's.
TEST_F(RigHitsTest, ARifleShotHurtsASoldierByThePartItStrikes) {
    LoadArmed();
    HitRouting::RouteHitsOf(Weapon());
    SoldierTemplates::Register();
    const Transform& camera = *player->mainCamTransform;
    struct PartCase {
        float aimHeight;  // of the camera above the soldier's feet
        float factor;
    };
    for (const PartCase c : {PartCase{1.4f, 1.0f}, PartCase{1.85f, 3.0f}}) {
        // Where the camera looks now (the last shot kicked it).
        const Vector3 level = Vector3(camera.forward().x, 0, camera.forward().z).normalized();
        const Vector3 ahead = camera.position() + camera.forward() * 8.0f;
        GameObject* soldier =
            Instantiate(SoldierTemplates::kCampaignSoldier, ahead - Vector3(0, c.aimHeight, 0),
                        Quaternion::LookRotation(-level));
        ASSERT_NE(soldier, nullptr);
        Physics::SyncTransforms();
        const auto& health = *soldier->GetComponent<CombatAI::HealthScript>();
        Weapon().damage = 10;
        Weapon().shotSpread = 0.0f;
        Weapon().Fire();
        EXPECT_FLOAT_EQ(health.health, 100.0f - 10.0f * c.factor) << c.aimHeight;
        Object::DestroyImmediate(soldier);
        world.RunFor(0.5);
    }
}

}  // namespace

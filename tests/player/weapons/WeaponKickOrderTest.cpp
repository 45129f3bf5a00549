// A scoped shot leaves along the line the crosshair was on when the trigger broke; the kick it raises
// lifts the view only afterwards. A far, small mark under the crosshair shows the difference: a bullet sent
// along the kicked view passes over it.
#include "platform/math/Quaternion.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {
class WeaponKickOrderTest : public WeaponTestWorld {
protected:
    /// A target the size of a soldier's head, `distance` down the camera's line.
    GameObject& Mark(float distance) {
        Transform& camera = *player->mainCamTransform;
        auto& mark = GameObject::Create("Mark");
        mark.transform().SetPosition(camera.position() + camera.forward() * distance);
        mark.transform().SetRotation(camera.rotation());
        mark.AddComponent<BoxCollider>().SetSize({0.25f, 0.25f, 0.25f});
        Physics::SyncTransforms();
        return mark;
    }
};

struct AimCase {
    const char* name;
    int mode;
};

TEST_F(WeaponKickOrderTest, TheShotLandsOnTheCrosshairAndTheKickLiftsTheViewAfterIt) {
    constexpr float kRange = 25.0f;
    for (const AimCase& c : {AimCase{"scoped sniper rifle", LevelSelectionNew::SNIPER},
                             AimCase{"scoped rifle in an Assault level", LevelSelectionNew::ASSAULT}}) {
        SCOPED_TRACE(c.name);
        LoadArmed(c.mode);
        WeaponBehavior& weapon = Weapon();
        weapon.range = 2.0f * kRange;
        // A strong kick: taken before the shot, it would lift the bullet off the mark.
        weapon.kickUp = 4.0f;
        weapon.useWeaponKick = true;
        player->zoomed = true;
        const GameObject& mark = Mark(kRange);
        Transform& camera = *player->mainCamTransform;
        const Vector3 sightLine = camera.forward();
        const Quaternion aimed = camera.rotation();
        const Vector3 crosshair = camera.position() + sightLine * kRange;

        weapon.Fire();

        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].object, &mark) << (hits[0].object ? hits[0].object->name : "-");
        EXPECT_LT(Vector3::Distance(hits[0].point, crosshair), 0.13f);
        EXPECT_LT(Vector3::Angle(hits[0].direction, sightLine), 0.01f);
        EXPECT_GT(Quaternion::Angle(aimed, camera.rotation()), 0.5f) << "the shot still kicks the view";
    }
}
}  // namespace

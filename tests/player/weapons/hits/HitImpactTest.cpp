#include "platform/store/PlayerPrefs.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "tests/player/weapons/hits/HitFixture.h"

namespace {

// The routing with the weapon root's effects beside it: a routed hit shows its impact by surface.
class HitImpactTest : public HitFixture {
protected:
    WeaponEffects* effects = nullptr;

    void SetUp() override {
        HitFixture::SetUp();
        GameObject& root = GameObject::Create("Weapon Root");
        effects = &WeaponEffectsRig::Build(root);
        player->WeaponEffectsComponent = effects;
        world.RunFrames(1);
    }

    static bool ShownAt(const Ref<GameObject>& impact, const Vector3& point) {
        return impact && impact->activeSelf() &&
               Vector3::Distance(impact->transform().position(), point) < 1e-3f;
    }
};

// Each surface's shot shows that surface's impact where the shot struck.
TEST_F(HitImpactTest, ARoutedHitShowsTheImpactOfItsSurface) {
    struct SurfaceCase {
        const char* tag;
        Ref<GameObject> WeaponEffects::*impact;
    };
    const SurfaceCase cases[] = {{"Metal", &WeaponEffects::metalImpact},
                                 {"Wood", &WeaponEffects::woodImpact},
                                 {"Stone", &WeaponEffects::stoneImpact},
                                 {"Dirt", &WeaponEffects::dirtImpact},
                                 {"Glass", &WeaponEffects::glassImpact}};
    float distance = 4.0f;
    for (const SurfaceCase& c : cases) {
        GameObject& thing = Thing(c.tag, 0, distance += 2.0f);
        thing.tag = c.tag;
        const RaycastHit hit = HitOn(thing);
        EXPECT_TRUE(HitRouting::HitObject(*weapon, hit, Vector3::forward, false)) << c.tag;
        EXPECT_TRUE(ShownAt(effects->*c.impact, hit.point)) << c.tag;
    }
}

// Blood on a soldier's part follows the player's blood setting, and a shot shows three at most.
TEST_F(HitImpactTest, BloodOnSoldiersFollowsTheSettingAndAShotsShare) {
    for (const int blood : {0, 1}) {
        PlayerPrefs::SetInt("BloodEffect", blood);
        if (effects->fleshImpact) effects->fleshImpact->SetActive(false);
        weapon->hitCount = 0;
        CombatAI::HitBox& box = Soldier("Soldier", 6.0f);
        HitRouting::HitObject(*weapon, HitOn(box.gameObject()), Vector3::forward, false);
        EXPECT_EQ(effects->fleshImpact->activeSelf(), blood == 1) << blood;
        EXPECT_EQ(weapon->hitCount, blood) << "only blood shown counts toward the shot's share";
        Object::DestroyImmediate(&box.transform().root().gameObject());
    }
    weapon->hitCount = WeaponEffects::kBloodPerShot;
    effects->fleshImpact->SetActive(false);
    CombatAI::HitBox& box = Soldier("Soldier", 6.0f);
    HitRouting::HitObject(*weapon, HitOn(box.gameObject()), Vector3::forward, false);
    EXPECT_FALSE(effects->fleshImpact->activeSelf()) << "the fourth pellet of a shot shows no more blood";
    EXPECT_LT(box.myScript->health, 100.0f) << "and still hurts";
}

// Without the weapon root's effects (a weapon outside the rig) a hit still does its damage.
TEST_F(HitImpactTest, WithoutEffectsAHitStillHurts) {
    player->WeaponEffectsComponent = nullptr;
    CombatAI::HitBox& box = Soldier("Soldier", 6.0f);
    EXPECT_TRUE(HitRouting::HitObject(*weapon, HitOn(box.gameObject()), Vector3::forward, false));
    EXPECT_LT(box.myScript->health, 100.0f);
}

}  // namespace

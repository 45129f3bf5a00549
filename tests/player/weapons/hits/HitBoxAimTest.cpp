#include "player/weapons/WeaponRigLinks.h"
#include "tests/player/weapons/hits/HitFixture.h"

namespace {

class HitBoxAimTest : public HitFixture {};

// The aim ray reads a soldier's part from the part itself: its factor makes a head, its soldier's health
// makes it alive, its own team decides whom auto-fire spares.
TEST_F(HitBoxAimTest, ASoldiersPartIsReadByItsFactorHealthAndTeam) {
    struct AimCase {
        const char* what;
        float factor;
        float health;
        int team;
        AimPart part;
        bool alive;
    };
    for (const AimCase c : {AimCase{"a living chest", 1.0f, 100.0f, 2, AimPart::Body, true},
                            AimCase{"a living head", 3.0f, 100.0f, 2, AimPart::Head, true},
                            AimCase{"a limb worth less", 0.5f, 40.0f, 1, AimPart::Body, true},
                            AimCase{"a dead soldier's head", 3.0f, 0.0f, 2, AimPart::Head, false}}) {
        CombatAI::HitBox& box = Soldier(c.what, 5.0f, c.factor, c.team);
        box.myScript->health = c.health;
        const AimTarget target = HitBoxAimTarget(*box.GetComponent<Collider>());
        EXPECT_EQ(target.part, c.part) << c.what;
        EXPECT_EQ(target.alive, c.alive) << c.what;
        EXPECT_EQ(target.teamID, c.team) << c.what;
    }
}

// A part whose health is gone (its soldier removed) is no living target, and is still a part.
TEST_F(HitBoxAimTest, APartWithoutItsHealthIsNoLivingTarget) {
    CombatAI::HitBox& box = Soldier("Orphan", 5.0f, 3.0f);
    box.myScript = nullptr;
    const AimTarget target = HitBoxAimTarget(*box.GetComponent<Collider>());
    EXPECT_EQ(target.part, AimPart::Head);
    EXPECT_FALSE(target.alive);
}

// Colliders that are no soldier's part are read as the scene tags them.
TEST_F(HitBoxAimTest, OtherCollidersAreReadByTheirTags) {
    GameObject& crate = Thing("Crate", 0);
    EXPECT_EQ(HitBoxAimTarget(*crate.GetComponent<Collider>()).part, AimPart::None);
    GameObject& dummy = Thing("Dummy Head", 0, 8.0f);
    dummy.tag = "HitBox";
    EXPECT_EQ(HitBoxAimTarget(*dummy.GetComponent<Collider>()).part, AimPart::Head);
}

}  // namespace

/*
 * Puts a third-person body beside a player in an Assault level and checks when its mesh shows,
 * which way it faces, which animator values it sets and which weapon model it carries. The fixture
 * loads the level and builds the body with one weapon model per inventory slot. The tests then
 * change the camera flag, the input or the weapon, let world frames pass, and read the result from
 * the body. Whether the player may crouch in cover reaches the body through the static
 * BodyHooks::coverPlayerCanCrouch.
 */
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "player/body/PlayerBody.h"
#include "player/body/PlayerCharacter.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/viewmodel/ThirdPersonWeapons.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class PlayerCharacterTest : public PlayerTestWorld {
protected:
    PlayerCharacter* body = nullptr;

    void SetUp() override {
        Load(LevelSelectionNew::ASSAULT);
        body = PlayerBody::Build(player->PlayerWeaponsComponent->SlotCount()).GetComponent<PlayerCharacter>();
        world.RunFrames(2);
    }
    // The hook is static and may still hold a lambda that refers to a test's local case, so it
    // must be emptied before the next test.
    void TearDown() override { BodyHooks::coverPlayerCanCrouch = nullptr; }

    void ThirdPerson(bool on) { player->CameraControlComponent->thirdPersonActive = on; }
    float BodyYaw() const { return body->transform().eulerAngles().y; }
    // Taking the shortest way round the circle keeps headings near the wrap close: 359 and 1
    // degrees are 2 apart, not 358.
    static float YawGap(float a, float b) { return Mathf::Abs(Mathf::DeltaAngle(a, b)); }
    bool Shown() const { return body->AllSkinnedMeshes.front()->enabled(); }
    GameObject& Model(int number) const {
        return *body->weaponModels->thirdPersonWeaponModels[static_cast<std::size_t>(number)].weaponObject;
    }
};

TEST_F(PlayerCharacterTest,
       BehindThePlayerTheBodyShowsAndTurnsWithHimSideOnOnlyWhileTheCoverPlayerMayCrouch) {
    struct Case {
        const char* what;
        bool withCoverPlayer;
        bool canCrouch;
        float extraYaw;
    };
    const Case cases[] = {
        {"no cover player: he cannot crouch", false, false, 0.0f},
        {"the cover player crouches", true, true, PlayerCharacter::kCoverYaw},
        {"the cover player rises to fire", true, false, 0.0f},
    };
    EXPECT_FALSE(Shown()) << "hidden in first person";
    ThirdPerson(true);
    for (const Case& c : cases) {
        // An empty hook stands for a level without a cover player, so the case before must not
        // leave its own behind.
        BodyHooks::coverPlayerCanCrouch = nullptr;
        if (c.withCoverPlayer) BodyHooks::coverPlayerCanCrouch = [&c] { return c.canCrouch; };
        player->transform().SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
        // The body eases round rather than snapping, so it gets 1.5 s to come within 2 degrees of
        // the expected heading.
        world.RunFor(1.5);
        EXPECT_TRUE(Shown()) << c.what;
        EXPECT_LT(YawGap(BodyYaw(), 40.0f + c.extraYaw), 2.0f) << c.what << ": " << BodyYaw();
    }
    ThirdPerson(false);
    world.RunFrames(2);
    EXPECT_FALSE(Shown());
}

TEST_F(PlayerCharacterTest, WithoutACoverPlayerTheBodyKeepsFollowingAndAnimating) {
    ThirdPerson(true);
    world.RunFor(0.5);
    const Vector3 to = player->transform().position() + Vector3(3.0f, 0.0f, 2.0f);
    player->transform().SetPosition(to);
    Input().moveY = 1.0f;
    world.RunFor(1.0);
    const Vector3 feet = body->FeetPosition();
    EXPECT_LT(Vector3::Distance(body->transform().position(), feet), 0.3f) << "the body follows the player";
    EXPECT_EQ(body->anim->GetInteger("MoveState"), BodyParameters::Walk);
    EXPECT_EQ(body->anim->GetInteger("MoveDir"), BodyParameters::Forward);
    Input().moveY = 0.0f;
    Input().crouchHold = true;
    world.RunFor(1.5);
    EXPECT_EQ(body->anim->GetInteger("MoveState"), BodyParameters::Crouch);
}

TEST_F(PlayerCharacterTest, TheWeaponInHandShowsItsModelUnlessItsSetShowsNone) {
    WeaponBehavior& weapon = Weapon();
    ThirdPerson(true);
    world.RunFrames(2);
    const int number = weapon.weaponNumber;
    for (int i = 0; i < player->PlayerWeaponsComponent->SlotCount(); ++i)
        EXPECT_EQ(Model(i).activeSelf(), i == number) << i;
    EXPECT_EQ(body->anim->GetInteger("WeaponType"), weapon.tpWeaponAnimType);

    // The same number again leaves the models alone.
    Model(0).SetActive(true);
    body->SelectCurrentWeapon();
    EXPECT_TRUE(Model(0).activeSelf());
    Model(0).SetActive(false);

    weapon.tpWeaponAnimType = PlayerCharacter::kNoModelAnimType;
    // Forgetting the last number makes the unchanged weapon count as a new one; otherwise the call
    // would return without touching the models, as it did above.
    body->lastWeapon = -1;
    body->SelectCurrentWeapon();
    for (int i = 0; i < player->PlayerWeaponsComponent->SlotCount(); ++i)
        EXPECT_FALSE(Model(i).activeSelf()) << i;
    EXPECT_EQ(body->anim->GetInteger("WeaponType"), PlayerCharacter::kNoModelAnimType);
}

}  // namespace

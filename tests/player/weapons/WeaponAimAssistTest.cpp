#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehaviorAim.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

struct YawCase {
    float minimumX, maximumX, yaw, expected;
};

// A look rotation's yaw (0..360) is brought into the look's own range before the easing.
TEST(WeaponAimAssistMapping, YawFollowsTheLooksLimits) {
    const std::vector<YawCase> cases = {
        // Free turning: the 0..360 yaw is already in range.
        {-360.0f, 360.0f, 350.0f, 350.0f},
        {-360.0f, 360.0f, 10.0f, 10.0f},
        // Limits within half a turn: past 180 the yaw counts the other way.
        {-90.0f, 90.0f, 350.0f, -10.0f},
        {-90.0f, 90.0f, 180.0f, 180.0f},
        {-90.0f, 90.0f, 170.0f, 170.0f},
        // Both limits below zero: every yaw counts the other way.
        {-270.0f, -10.0f, 10.0f, -350.0f},
        {-270.0f, -10.0f, 0.0f, 0.0f},
        // One limit past 180 is enough for the whole turn.
        {0.0f, 270.0f, 300.0f, 300.0f},
    };
    for (const YawCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minimumX << ".." << c.maximumX << " yaw " << c.yaw);
        EXPECT_FLOAT_EQ(AssistYaw(c.yaw, {c.minimumX, c.maximumX, 85.0f}), c.expected);
    }
}

TEST(WeaponAimAssistMapping, PitchPastHalfATurnLooksUp) {
    const LookLimits limits{-360.0f, 360.0f, 85.0f};
    EXPECT_FLOAT_EQ(AssistPitch(350.0f, limits), -10.0f);
    EXPECT_FLOAT_EQ(AssistPitch(20.0f, limits), 20.0f);
    EXPECT_FLOAT_EQ(AssistPitch(180.0f, limits), 180.0f);
    const LookLimits below{-360.0f, 360.0f, -5.0f};
    EXPECT_FLOAT_EQ(AssistPitch(350.0f, below), 350.0f);
    EXPECT_FLOAT_EQ(AssistPitch(-10.0f, below), -370.0f);
}

// The easing goes the short way round, also across the 0/360 seam.
TEST(WeaponAimAssistMapping, EachStepTakesItsShareOfTheShortestWay) {
    EXPECT_FLOAT_EQ(AssistStep(0.0f, 60.0f, 1.0f / 6.0f), 10.0f);
    EXPECT_FLOAT_EQ(AssistStep(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(AssistStep(-170.0f, 170.0f, 0.5f), -180.0f);
    EXPECT_FLOAT_EQ(AssistStep(20.0f, 20.0f, 0.5f), 20.0f);
    EXPECT_FLOAT_EQ(AssistStep(20.0f, 80.0f, 0.0f), 20.0f);
}

// Assault with auto-shoot on: an assist zone under the weapon's ray eases the look toward its owner.
class WeaponAimAssistTest : public WeaponTestWorld {
protected:
    GameObject* zone = nullptr;
    Vector3 owner;

    void LoadWithZone(const char* tag = "AutoAssist") {
        WeaponBehavior::isAutoFire = true;
        LoadArmed();
        WeaponBehavior& weapon = Weapon();
        weapon.aimAssistMask = ~0;
        weapon.speedToAssist = 5.0f;
        const Vector3 along = weapon.transform().forward();
        const Vector3 right = Vector3::Cross(Vector3::up, along).normalized();
        const Vector3 onRay = weapon.playerTransform->position() + along * 10.0f;
        // The zone's owner stands right of and above the point the ray meets.
        owner = onRay + right * 3.0f + Vector3::up * 1.5f;
        zone = &GameObject::Create("Assist Zone");
        zone->tag = tag;
        zone->transform().SetPosition(owner);
        auto& box = zone->AddComponent<BoxCollider>();
        box.SetCenter(onRay - owner);
        box.SetSize({1.0f, 1.0f, 0.2f});
        Physics::SyncTransforms();
    }
    SmoothMouseLook& Look() { return *player->MouseLookComponent; }
};

TEST_F(WeaponAimAssistTest, AtThirtyFramesASecondEachFrameClosesASixthOfTheWayAndTheZoneGoesOut) {
    LoadWithZone();
    const Vector3 toOwner = owner - Weapon().transform().position();
    const float yawToOwner = std::atan2(toOwner.x, toOwner.z) * Mathf::Rad2Deg;
    const float pitchUp =
        std::atan2(toOwner.y, std::sqrt(toOwner.x * toOwner.x + toOwner.z * toOwner.z)) * Mathf::Rad2Deg;
    const float yaw0 = Look().rotationX, pitch0 = Look().rotationY;
    world.RunFrames(1, 1.0 / 30.0);
    EXPECT_NEAR(Look().rotationX, yaw0 + Mathf::DeltaAngle(yaw0, yawToOwner) / 6.0f, 0.05f);
    EXPECT_NEAR(Look().rotationY, pitch0 + Mathf::DeltaAngle(pitch0, pitchUp) / 6.0f, 0.05f);
    EXPECT_EQ(Weapon().raycastedObject.get(), &zone->transform());
    EXPECT_FALSE(zone->GetComponent<BoxCollider>()->enabled()) << "the zone eases the look once";

    const float yaw1 = Look().rotationX;
    world.RunFrames(3, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(Look().rotationX, yaw1);
}

TEST_F(WeaponAimAssistTest, OtherCollidersClearTheTargetAndLeaveTheLookAlone) {
    LoadWithZone("Untagged");
    Weapon().raycastedObject = &zone->transform();
    const float yaw0 = Look().rotationX;
    world.RunFrames(3, 1.0 / 30.0);
    EXPECT_EQ(Weapon().raycastedObject.get(), nullptr);
    EXPECT_FLOAT_EQ(Look().rotationX, yaw0);
    EXPECT_TRUE(zone->GetComponent<BoxCollider>()->enabled());
}

TEST_F(WeaponAimAssistTest, WithAutoShootOffThereIsNoAssist) {
    LoadWithZone();
    WeaponBehavior::isAutoFire = false;
    const float yaw0 = Look().rotationX;
    world.RunFrames(3, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(Look().rotationX, yaw0);
    EXPECT_TRUE(zone->GetComponent<BoxCollider>()->enabled());
}

}  // namespace

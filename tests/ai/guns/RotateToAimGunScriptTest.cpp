/*
 * Checks that bending the spine brings the muzzle onto a target, that the bend eases in and out,
 * and that the limits hold. Build makes a soldier of three nested objects, root, spine and bullet
 * spawn, and starts the aim. RestPose straightens the spine each frame and the aim script bends it
 * again, and OffAim then measures the angle left between muzzle and target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/guns/RotateToAimGunScript.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::RotateToAimGunScript;

// Stands in for the body's animation: each frame it puts the spine back in its rest pose before the aim
// bends it again.
class RestPose : public Behaviour {
public:
    Ref<Transform> spine;
    void Update() override {
        // Without this reset each frame's bend would be added to that of the frame before.
        if (Transform* s = spine.get()) s->SetLocalRotation(Quaternion::identity);
    }
};

struct Aimer {
    RotateToAimGunScript* aim;
    Transform* spawn;
    Transform* target;
};

// Places the target 20 m away at the given yaw and returns borrowed pointers into the scene.
// Limits are in degrees per axis, and only the yaw limit varies between cases.
Aimer Build(float targetYaw, float yawLimit, bool highQuality) {
    GameObject& root = GameObject::Create("Soldier");
    // The root stays inactive while it is put together, so the aim script starts with its bones
    // already assigned. Without a spine it switches itself off, as the last test shows.
    root.SetActive(false);
    GameObject& spine = GameObject::Create("Spine");
    spine.transform().SetParent(&root.transform(), false);
    spine.transform().SetLocalPosition(Vector3(0, 1.1f, 0));
    GameObject& spawn = GameObject::Create("Bullet Spawn");
    spawn.transform().SetParent(&spine.transform(), false);
    spawn.transform().SetLocalPosition(Vector3(0.2f, 0.45f, 0.35f));
    GameObject& target = GameObject::Create("Target");
    const float radians = targetYaw * Mathf::Deg2Rad;
    // The height 1.55 equals that of the muzzle, 1.1 + 0.45, which leaves a turn about the
    // vertical axis as the whole task. For 25 degrees the target is at about x = 8.45, z = 18.13.
    target.transform().SetPosition(Vector3(20 * std::sin(radians), 1.55f, 20 * std::cos(radians)));
    root.AddComponent<RestPose>().spine = spine.transform();
    auto& aim = root.AddComponent<RotateToAimGunScript>();
    aim.spineBone = spine.transform();
    aim.bulletSpawnTransform = spawn.transform();
    aim.maximumRotationAngles = Vector3(90, yawLimit, 90);
    aim.useHighQualityAiming = highQuality;
    aim.maxIterations = 3;
    aim.minAngle = 0.5f;
    root.SetActive(true);
    aim.SetTargetTransform(target.transform(), nullptr);
    aim.Activate();
    return {&aim, &spawn.transform(), &target.transform()};
}

// Angle in degrees between the muzzle's direction and the line from muzzle to target; 0 means dead
// on.
float OffAim(const Aimer& a) {
    return Vector3::Angle(a.spawn->forward(), a.target->position() - a.spawn->position());
}

struct AimCase {
    const char* name;
    float targetYaw;
    float yawLimit;
    bool highQuality;
    float offAimAfter;
    float tolerance;
};

TEST(RotateToAimGunScriptTest, TheSpineBendsTheGunOntoTheTargetWithinItsLimits) {
    // The last row tells leaving out from clamping: a target at 25 degrees with a limit of 20
    // stays about 25 off, whereas a clamped bend would leave about 5.
    const AimCase cases[] = {
        {"within the limits", 25, 90, false, 0, 2.0f},
        {"within the limits, fine aim", 25, 90, true, 0, 0.6f},
        // A bend beyond the limit of an axis leaves that axis straight.
        {"beyond the limit", 25, 20, false, 25, 1.0f},
    };
    for (const AimCase& c : cases) {
        TestWorld world;
        const Aimer a = Build(c.targetYaw, c.yawLimit, c.highQuality);
        world.RunFor(2.0);
        EXPECT_NEAR(OffAim(a), c.offAimAfter, c.tolerance) << c.name;
    }
}

TEST(RotateToAimGunScriptTest, TheSpineEasesThereAndBackRatherThanSnapping) {
    TestWorld world;
    const Aimer a = Build(30, 90, false);
    world.RunFrames(1);
    const float afterOneFrame = OffAim(a);
    // From about 30 degrees, a single frame may take off less than 10.
    EXPECT_GT(afterOneFrame, 20.0f);
    world.RunFor(2.0);
    EXPECT_LT(OffAim(a), 2.0f);
    a.aim->Deactivate();
    world.RunFrames(1);
    // Angles are now measured from straight ahead. RestPose alone would have the spine upright at
    // once, so a value between 20 and 29 shows the script still bending it, by a little less than
    // before.
    EXPECT_LT(Vector3::Angle(a.spawn->forward(), Vector3(0, 0, 1)), 29.0f);
    EXPECT_GT(Vector3::Angle(a.spawn->forward(), Vector3(0, 0, 1)), 20.0f);
    world.RunFor(2.0);
    EXPECT_LT(Vector3::Angle(a.spawn->forward(), Vector3(0, 0, 1)), 0.5f);
}

TEST(RotateToAimGunScriptTest, ASoldierWithoutASpineDoesNotAim) {
    TestWorld world;
    GameObject& root = GameObject::Create("Soldier");
    auto& aim = root.AddComponent<RotateToAimGunScript>();
    EXPECT_FALSE(aim.enabled());
}

}  // namespace

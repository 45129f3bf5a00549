/*
 * Times a whole engine frame for 32 animated skeletons, with or without inverse kinematics. The
 * controller is parsed from the JSON text below, and the scene builder makes bones whose names and
 * nesting have to match the paths in it. Each soldier gets an Animator and a greybox body, and in
 * the aiming run also a behaviour that sets its goals whenever the IK pass calls it. Scene
 * building happens before the timed loop, which does nothing but step the engine.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/render/GreyboxBody.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

// A walking soldier: hips bob, legs swing, and an upper layer with the IK pass.
constexpr const char* kSoldier = R"({
  "clips": [{"name": "Walk", "length": 1, "loop": true, "curves": [
    {"path": "Hips", "property": "position", "keys": [[0, 0, 1, 0], [0.5, 0, 0.95, 0], [1, 0, 1, 0]]},
    {"path": "Hips/LThigh", "property": "rotation", "keys": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]]},
    {"path": "Hips/RThigh", "property": "rotation", "keys": [[0, -25, 0, 0], [0.5, 25, 0, 0], [1, -25, 0, 0]]}]}],
  "humanoid": {"hips": "Hips", "spine": "Hips/Spine", "chest": "Hips/Spine/Chest",
    "head": "Hips/Spine/Chest/Head", "leftUpperArm": "Hips/Spine/Chest/LArm",
    "leftLowerArm": "Hips/Spine/Chest/LArm/LFore", "leftHand": "Hips/Spine/Chest/LArm/LFore/LHand",
    "rightUpperArm": "Hips/Spine/Chest/RArm", "rightLowerArm": "Hips/Spine/Chest/RArm/RFore",
    "rightHand": "Hips/Spine/Chest/RArm/RFore/RHand", "leftUpperLeg": "Hips/LThigh",
    "leftLowerLeg": "Hips/LThigh/LShin", "leftFoot": "Hips/LThigh/LShin/LFoot", "rightUpperLeg": "Hips/RThigh",
    "rightLowerLeg": "Hips/RThigh/RShin", "rightFoot": "Hips/RThigh/RShin/RFoot"},
  "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]},
             {"name": "Aim", "weight": 1, "ikPass": true, "states": [{"name": "Empty"}]}]
})";

Transform& Bone(Transform& parent, const std::string& name, const Vector3& at) {
    Transform& bone = GameObject::Create(name).transform();
    bone.SetParent(&parent, false);
    bone.SetLocalPosition(at);
    return bone;
}

// Builds a chain of three joints, each the parent of the next. The side letter is joined to each
// name, so "L" with "Arm", "Fore" and "Hand" gives LArm, LFore and LHand, the names the humanoid
// map spells out.
void Limb(Transform& from, const std::string& side, const char* a, const char* b, const char* c,
          const Vector3& start, const Vector3& step) {
    Transform& upper = Bone(from, side + a, start);
    Transform& lower = Bone(upper, side + b, step);
    Bone(lower, side + c, step);
}

// Sets all its goals afresh on each IK callback. Only the layer named Aim asks for the pass, so
// the layer index is not looked at.
class Aiming : public Behaviour, public AnimatorIKHandler {
public:
    // Has to be set right after the component is added, because the callback uses it without a
    // null check.
    Animator* animator = nullptr;
    void OnAnimatorIK(int) override {
        animator->SetLookAtPosition({0, 1.7f, 20});
        animator->SetLookAtWeight(1.0f, 0.3f);
        // Hand goals are given in the soldier's own space and turned into world points, while the
        // look-at point is one world position for all. The left shoulder rests at (-0.2, 1.5, 0),
        // about 0.52 from this goal, so the 0.6 long arm can reach it.
        animator->SetIKPosition(AvatarIKGoal::LeftHand, transform().TransformPoint({-0.1f, 1.4f, 0.5f}));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, transform().TransformPoint({0.15f, 1.4f, 0.3f}));
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    }
};

// One frame of 32 walking soldiers drawn as greybox bodies by the null renderer, aiming with IK (1) or
// not (0), so the difference is the IK's cost.
void BM_AimingSoldiersFrame(benchmark::State& state) {
    const bool aim = state.range(0) != 0;
    StaticReset::ResetAll();
    Engine engine;
    RenderSystem render(std::make_unique<NullRenderBackend>());
    std::string error;
    auto controller = AnimationAssets::Parse(kSoldier, "bench", error);
    SceneManager::RegisterScene("Bench", [controller, aim] {
        GameObject& eye = GameObject::Create("Main");
        eye.transform().SetPosition({0, 2, -15});
        eye.AddComponent<Camera>();
        for (int i = 0; i < 32; ++i) {
            GameObject& soldier = GameObject::Create("Soldier");
            // Eight to a row, one metre apart: soldier 13 stands at x = 1, z = 1.
            soldier.transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i / 8)});
            Transform& hips = Bone(soldier.transform(), "Hips", {0, 1, 0});
            Transform& chest = Bone(Bone(hips, "Spine", {0, 0.2f, 0}), "Chest", {0, 0.2f, 0});
            Bone(chest, "Head", {0, 0.3f, 0});
            Limb(chest, "L", "Arm", "Fore", "Hand", {-0.2f, 0.1f, 0}, {-0.3f, 0, 0});
            Limb(chest, "R", "Arm", "Fore", "Hand", {0.2f, 0.1f, 0}, {0.3f, 0, 0});
            Limb(hips, "L", "Thigh", "Shin", "Foot", {-0.1f, 0, 0}, {0, -0.45f, 0});
            Limb(hips, "R", "Thigh", "Shin", "Foot", {0.1f, 0, 0}, {0, -0.45f, 0});
            Animator& animator = soldier.AddComponent<Animator>(controller);
            if (aim) soldier.AddComponent<Aiming>().animator = &animator;
            AddGreyboxBody(animator, soldier.AddComponent<SkinnedMeshRenderer>());
        }
    });
    engine.Boot("Bench");
    // A step is 1/60 s and the walk clip lasts 1 s, so 60 iterations play one full stride.
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetLabel(aim ? "32 soldiers, look-at and two hand goals" : "32 soldiers, no IK goals");
}
BENCHMARK(BM_AimingSoldiersFrame)->Arg(0)->Arg(1);

}  // namespace

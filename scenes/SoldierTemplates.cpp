#include "scenes/SoldierTemplates.h"

#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/cover/CoverFinderScript.h"
#include "ai/extras/EnemyFootsteps.h"
#include "ai/extras/RagdollHelper.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/SoldierGun.h"
#include "ai/health/HitBox.h"
#include "ai/senses/TargetScript.h"
#include "campaign/markers/MarkerSetup.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"

namespace {

using CombatAI::BaseScript;

/// Who a soldier is: its side, colours and fighting style.
struct Kind {
    const char* name;
    int team;
    std::vector<int> enemies;
    Color uniform;
    Color trim;
    BaseScript::AIType type;
    BaseScript::IdleBehaviour idle;
    /// A sniper keeps its distance: it holds once its target is this near and in sight.
    float holdDistance;
};

const Color kTeam1(0.2f, 0.35f, 0.8f, 1.0f);
const Color kTeam2(0.75f, 0.2f, 0.18f, 1.0f);
const Color kCampaign(0.36f, 0.42f, 0.24f, 1.0f);
const Color kSkin(0.85f, 0.68f, 0.55f, 1.0f);
const Color kGunMetal(0.15f, 0.15f, 0.16f, 1.0f);
const Color kFreeForAll(0.85f, 0.55f, 0.15f, 1.0f);
const Color kRoyale(0.45f, 0.45f, 0.45f, 1.0f);
const Color kDark(0.12f, 0.12f, 0.12f, 1.0f);

GameObject& Joint(Transform& parent, const char* name, const Vector3& local) {
    GameObject& joint = GameObject::Create(name);
    joint.transform().SetParent(&parent, false);
    joint.transform().SetLocalPosition(local);
    return joint;
}

// A visible box under a joint; the joint itself stays unscaled so the animator's curves turn it.
void BodyPiece(Transform& joint, const Color& color, const Vector3& centre, const Vector3& size) {
    GameObject& mesh = CreatePrimitiveObject(PrimitiveType::Box, color, joint.gameObject().name + " Mesh");
    mesh.transform().SetParent(&joint, false);
    mesh.transform().SetLocalPosition(centre);
    mesh.transform().SetLocalScale(size);
}

// The body the soldier animator moves: Hips, Spine, Head, both arms (the right one holds the gun), legs.
Animator& BuildBody(GameObject& root, const Kind& kind) {
    GameObject& body = Joint(root.transform(), "Body", Vector3::zero);
    Transform& hips = Joint(body.transform(), "Hips", Vector3(0, 1, 0)).transform();
    BodyPiece(hips, kind.trim, Vector3(0, 0, 0), Vector3(0.4f, 0.2f, 0.25f));
    Transform& spine = Joint(hips, "Spine", Vector3(0, 0.1f, 0)).transform();
    BodyPiece(spine, kind.uniform, Vector3(0, 0.3f, 0), Vector3(0.45f, 0.6f, 0.28f));
    Transform& head = Joint(spine, "Head", Vector3(0, 0.7f, 0)).transform();
    BodyPiece(head, kSkin, Vector3(0, 0.05f, 0), Vector3(0.22f, 0.26f, 0.24f));
    BodyPiece(head, kind.trim, Vector3(0, 0.2f, 0), Vector3(0.26f, 0.08f, 0.28f));
    Transform& leftArm = Joint(spine, "LeftArm", Vector3(-0.3f, 0.55f, 0)).transform();
    BodyPiece(leftArm, kind.uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    Transform& rightArm = Joint(spine, "RightArm", Vector3(0.3f, 0.55f, 0)).transform();
    BodyPiece(rightArm, kind.uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    Transform& gun = Joint(rightArm, "Gun", Vector3(0, -0.5f, 0.15f)).transform();
    BodyPiece(gun, kGunMetal, Vector3(0, 0, 0.2f), Vector3(0.07f, 0.12f, 0.7f));
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        Transform& leg = Joint(hips, name, Vector3(x, -0.1f, 0)).transform();
        BodyPiece(leg, kDark, Vector3(0, -0.45f, 0), Vector3(0.16f, 0.9f, 0.16f));
    }
    // The walk and sprint steps call the footsteps on the animator's object; without clips they are silent.
    body.AddComponent<CombatAI::EnemyFootsteps>();
    return body.AddComponent<Animator>(AnimationAssets::Controller("soldier"));
}

// Damage factors of the body parts: the head is the head shot, limbs take less than the trunk.
constexpr float kHeadFactor = 3.0f;
constexpr float kTrunkFactor = 1.0f;
constexpr float kLimbFactor = 0.6f;

// A hit box riding on a joint of the body, so it follows the animation.
void HitBoxOn(Transform& joint, const Vector3& centre, const Vector3& size, float factor) {
    GameObject& part = Joint(joint, "HitBox", centre);
    part.name = "HitBox " + joint.gameObject().name;
    part.tag = "HitBox";
    part.AddComponent<BoxCollider>().SetSize(size);
    part.AddComponent<CombatAI::HitBox>().damageMultiplyer = factor;
}

// Head, trunk and limbs, each a little larger than the body box it covers. The eye sits inside the head box.
void HitBoxes(Transform& body) {
    Transform& hips = *body.Find("Hips");
    Transform& spine = *hips.Find("Spine");
    HitBoxOn(*spine.Find("Head"), Vector3(0, 0.05f, 0), Vector3(0.26f, 0.3f, 0.26f), kHeadFactor);
    HitBoxOn(spine, Vector3(0, 0.3f, 0), Vector3(0.48f, 0.62f, 0.3f), kTrunkFactor);
    HitBoxOn(hips, Vector3(0, 0, 0), Vector3(0.42f, 0.22f, 0.27f), kTrunkFactor);
    for (const char* arm : {"LeftArm", "RightArm"})
        HitBoxOn(*spine.Find(arm), Vector3(0, -0.25f, 0), Vector3(0.15f, 0.52f, 0.15f), kLimbFactor);
    for (const char* leg : {"LeftLeg", "RightLeg"})
        HitBoxOn(*hips.Find(leg), Vector3(0, -0.45f, 0), Vector3(0.18f, 0.92f, 0.18f), kLimbFactor);
}

// The body falls as one piece when the soldier dies: a light body over all its hit boxes, held by the
// animation (kinematic) while the soldier lives; the death road lets it go and the killing shot tips it.
constexpr float kBodyMass = 2.0f;
// The campaign's soldiers fire in the player's general direction: a spread of 3 degrees a side leaves a
// player in the open a few seconds to find cover or to answer, where one degree cut him down at once.
constexpr float kCampaignInaccuracy = 3.0f;
// Settles the fallen body rather than letting it rock on its hit boxes.
constexpr float kBodyAngularDrag = 1.0f;

Rigidbody& FallingBody(Animator& animator) {
    // On the hips, so the body turns about its middle rather than its feet.
    auto& body = animator.transform().Find("Hips")->gameObject().AddComponent<Rigidbody>();
    body.SetMass(kBodyMass);
    body.SetAngularDrag(kBodyAngularDrag);
    body.SetIsKinematic(true);
    animator.gameObject().AddComponent<CombatAI::RagdollHelper>();
    return body;
}

GameObject& BuildSoldier(const Kind& kind) {
    GameObject& root = GameObject::Create(kind.name);
    Animator& animator = BuildBody(root, kind);
    HitBoxes(animator.transform());
    GameObject& eye = Joint(root.transform(), "Eye", Vector3(0, 1.8f, 0.12f));
    root.AddComponent<NavMeshAgent>().stoppingDistance = 0.5f;
    auto& animation = root.AddComponent<CombatAI::AnimationScript>();
    animation.animator = &animator;
    auto& agent = root.AddComponent<BaseScript>();
    agent.myAIType = kind.type;
    agent.myIdleBehaviour = kind.idle;
    agent.minDistToTargetIfNotInCover = kind.holdDistance;
    agent.animationScript = &animation;
    auto& senses = root.AddComponent<CombatAI::TargetScript>();
    senses.myTeamID = kind.team;
    senses.enemyTeamsIDs = kind.enemies;
    senses.alliedTeamsIDs = {kind.team};
    senses.eyeTransform = eye.transform();
    senses.healthScriptHolder = &root;
    agent.coverFinderScript = &root.AddComponent<CombatAI::CoverFinderScript>();
    auto& health = root.AddComponent<CombatAI::HealthScript>();
    health.teamID = kind.team;
    health.animator = &animator;
    health.rigidbodies = {Ref<Rigidbody>(&FallingBody(animator))};
    // Armed while the body is still attached: the gun finds its hand, spine and chest hit box by path.
    SoldierGun::Add(root);
    // The campaign's enemies carry the marker the player's HUD draws over them.
    if (std::string_view(kind.name) == SoldierTemplates::kCampaignSoldier) {
        MarkerSetup::MarkEnemy(root);
        if (auto* gun = root.GetComponent<CombatAI::GunScript>()) gun->inaccuracy = kCampaignInaccuracy;
    }
    return root;
}

}  // namespace

void SoldierTemplates::Register() {
    SoldierGun::Register();
    using T = BaseScript::AIType;
    using I = BaseScript::IdleBehaviour;
    // Campaign soldiers fight the player's side (team 1); bots of the open matches fight everyone.
    static const Kind kinds[] = {
        {kCampaignSoldier, 2, {1}, kCampaign, kDark, T::Tactical, I::Patrol, 5.0f},
        {kAlly, 1, {2}, kTeam1, kCampaign, T::Tactical, I::MoveToTransform, 5.0f},
        {kRifleBotTeam1, 1, {2}, kTeam1, kDark, T::Tactical, I::Wander, 5.0f},
        {kRifleBotTeam2, 2, {1}, kTeam2, kDark, T::Tactical, I::Wander, 5.0f},
        {kSniperBotTeam1, 1, {2}, kTeam1, kGunMetal, T::Tactical, I::Search, 40.0f},
        {kSniperBotTeam2, 2, {1}, kTeam2, kGunMetal, T::Tactical, I::Search, 40.0f},
        {kFreeForAllBot, 3, {}, kFreeForAll, kDark, T::Tactical, I::Wander, 5.0f},
        {kRoyaleBot, 3, {}, kRoyale, kFreeForAll, T::Tactical, I::Wander, 5.0f},
    };
    for (const Kind& kind : kinds)
        Templates::Register(kind.name, [&kind]() -> GameObject& { return BuildSoldier(kind); });
}

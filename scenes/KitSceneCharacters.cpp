/*
 * Assembles the level's greybox characters, the body a dead one leaves and the rifle it drops from
 * plain boxes, and registers a builder for each under its template name. BuildBody hangs meshes
 * and damage parts on a tree of joints and hands back the pieces the components need.
 * BuildCharacter then adds walking, AI, attack and health, and points them at those pieces and at
 * each other. The health names the dead body and the rifle by template, so Register has to
 * register those two beside the characters.
 */
#include "scenes/KitSceneCharacters.h"

#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/LocationDamage.h"
#include "kit/NPCAttack.h"
#include "kit/RemoveBody.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/WeaponPickup.h"
#include "scenes/GunModels.h"

namespace {

// One row of the table in Register; `name` serves both as the template's name and as the built
// object's.
struct Kind {
    const char* name;
    int faction;
    Color uniform;
};

const Color kSkin(0.85f, 0.68f, 0.55f, 1.0f);
const Color kDark(0.14f, 0.14f, 0.15f, 1.0f);
const Color kGunMetal(0.15f, 0.15f, 0.16f, 1.0f);
const Color kMuzzle(1.0f, 0.85f, 0.4f, 1.0f);
constexpr int kDropLayer = 12;

GameObject& Joint(Transform& parent, const char* name, const Vector3& local) {
    GameObject& joint = GameObject::Create(name);
    joint.transform().SetParent(&parent, false);
    joint.transform().SetLocalPosition(local);
    return joint;
}

void Piece(Transform& joint, const Color& color, const Vector3& centre, const Vector3& size) {
    GameObject& mesh = CreatePrimitiveObject(PrimitiveType::Box, color, joint.gameObject().name + " Mesh");
    mesh.transform().SetParent(&joint, false);
    mesh.transform().SetLocalPosition(centre);
    // The size scales the mesh alone. The joint stays at scale one, so joints and parts hung below
    // it keep their offsets and sizes.
    mesh.transform().SetLocalScale(size);
}

// A body part the player's shots find: a box on the characters' layer passing damage to the health.
void Part(Transform& joint, const Vector3& centre, const Vector3& size, float multiplier,
          bool withCollider = true) {
    GameObject& part = Joint(joint, "Part", centre);
    part.name = joint.gameObject().name + " Part";
    part.layer = KitSceneCharacters::kLayer;
    part.tag = "Flesh";
    if (withCollider) part.AddComponent<BoxCollider>().SetSize(size);
    // Only the multiplier is known here; BuildCharacter fills in the AI and the health once both
    // exist.
    part.AddComponent<LocationDamage>().damageMultiplier = multiplier;
}

// Pointers into the tree BuildBody has just made, for wiring up components; the struct owns none
// of them.
struct Body {
    Transform* model = nullptr;
    Transform* gun = nullptr;
    Transform* muzzle = nullptr;
};

// Hips, chest, head, arms (the right one holds the rifle) and legs; the animator's clips turn the joints.
Body BuildBody(Transform& root, const Color& uniform, bool withParts) {
    Body body;
    GameObject& model = Joint(root, "Model", Vector3::zero);
    body.model = &model.transform();
    // The hips stand 1 above the root. A leg joint sits 0.1 lower and its box is 0.9 long, so 1 -
    // 0.1 - 0.9 puts the soles at the root's origin.
    Transform& hips = Joint(model.transform(), "Hips", Vector3(0, 1, 0)).transform();
    Piece(hips, kDark, Vector3::zero, Vector3(0.4f, 0.2f, 0.25f));
    Transform& chest = Joint(hips, "Chest", Vector3(0, 0.1f, 0)).transform();
    Piece(chest, uniform, Vector3(0, 0.3f, 0), Vector3(0.45f, 0.6f, 0.28f));
    Transform& head = Joint(chest, "Head", Vector3(0, 0.7f, 0)).transform();
    Piece(head, kSkin, Vector3(0, 0.05f, 0), Vector3(0.22f, 0.26f, 0.24f));
    Piece(head, uniform, Vector3(0, 0.2f, 0), Vector3(0.26f, 0.08f, 0.28f));
    Transform& leftArm = Joint(chest, "LeftArm", Vector3(-0.3f, 0.55f, 0)).transform();
    // Centred half its length below the joint, so the box's top end sits at the shoulder and the
    // arm swings from there. The legs are hung the same way.
    Piece(leftArm, uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    Transform& rightArm = Joint(chest, "RightArm", Vector3(0.3f, 0.55f, 0)).transform();
    Piece(rightArm, uniform, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f));
    // The rifle hangs muzzle down from the lowered arm and points ahead when the arm comes up to aim.
    GameObject& gun = Joint(rightArm, "Gun", Vector3(0, -0.5f, 0.05f));
    gun.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Piece(gun.transform(), kGunMetal, Vector3(0, 0, 0.2f), Vector3(0.07f, 0.12f, 0.7f));
    body.gun = &gun.transform();
    GameObject& muzzle = CreatePrimitiveObject(PrimitiveType::Sphere, kMuzzle, "Muzzle Flash");
    muzzle.transform().SetParent(&gun.transform(), false);
    // The rifle's box is centred at 0.2 and 0.7 long, so it ends at 0.2 + 0.35 = 0.55; the flash
    // sits just past that end and moves with the gun.
    muzzle.transform().SetLocalPosition(Vector3(0, 0, 0.6f));
    muzzle.transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.2f));
    body.muzzle = &muzzle.transform();
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        Transform& leg = Joint(hips, name, Vector3(x, -0.1f, 0)).transform();
        Piece(leg, kDark, Vector3(0, -0.45f, 0), Vector3(0.16f, 0.9f, 0.16f));
        // The hit box is slightly larger than the mesh, 0.18 against 0.16 across. Legs, head,
        // chest and hips get parts; the arms get none.
        if (withParts) Part(leg, Vector3(0, -0.45f, 0), Vector3(0.18f, 0.92f, 0.18f), 0.7f);
    }
    if (withParts) {
        Part(head, Vector3(0, 0.08f, 0), Vector3(0.26f, 0.34f, 0.26f), KitSceneCharacters::kHeadMultiplier);
        Part(chest, Vector3(0, 0.3f, 0), Vector3(0.48f, 0.62f, 0.3f), 1.0f);
        Part(hips, Vector3::zero, Vector3(0.42f, 0.22f, 0.27f), 1.0f);
    }
    return body;
}

GameObject& BuildCharacter(const Kind& kind) {
    GameObject& root = GameObject::Create(kind.name);
    root.layer = KitSceneCharacters::kLayer;
    // Held by the agent: the parts ride on one kinematic body, so the level mesh never takes them in.
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    const Body body = BuildBody(root.transform(), kind.uniform, true);
    // The animator sits on the model, not the root, so its clips turn the joints while the agent
    // on the root carries the whole figure.
    body.model->gameObject().AddComponent<Animator>(AnimationAssets::Controller("kit-character"));
    auto& walker = root.AddComponent<NavMeshAgent>();
    walker.stoppingDistance = 0.5f;
    walker.radius = 0.35f;
    auto& ai = root.AddComponent<AI>();
    ai.factionNum = kind.faction;
    ai.eyeHeight = KitSceneCharacters::kEyeHeight;
    ai.objectWithAnims = body.model;
    ai.walkSpeed = 1.5f;
    ai.runSpeed = 4.5f;
    auto& attack = root.AddComponent<NPCAttack>();
    attack.damage = 4.0f;
    attack.burstShots = 2;
    attack.randomShots = 3;
    attack.fireRate = 0.15f;
    attack.inaccuracy = 0.35f;
    attack.muzzleFlashTransform = body.muzzle;
    attack.muzzleFlash = body.muzzle->gameObject().GetComponent<MeshRenderer>();
    auto& health = root.AddComponent<CharacterDamage>();
    health.ai = &ai;
    // Both are template names, not objects: they must stay the names Register uses. `gunObj` below
    // is the gun in this character's own hand.
    health.deadReplacement = KitSceneCharacters::kDeadBody;
    health.gunItem = KitSceneCharacters::kDroppedRifle;
    health.gunObj = &body.gun->gameObject();
    health.gunStayTime = 30.0f;
    health.sloMoDeathChance = 0.1f;
    // BuildBody made five parts (two legs, head, chest, hips) before the AI and health existed.
    // Collecting them here ties each to this character; a part added after this loop would stay
    // unconnected.
    std::vector<LocationDamage*> parts;
    root.GetComponentsInChildren(parts, true);
    for (LocationDamage* part : parts) {
        part->ai = &ai;
        part->character = &health;
    }
    return root;
}

// The body a character leaves: the same figure falling as one piece, removed after its stay.
GameObject& BuildDeadBody() {
    GameObject& root = GameObject::Create(KitSceneCharacters::kDeadBody);
    root.layer = KitSceneCharacters::kLayer;
    // Built without damage parts; the single box below stands in for the whole figure.
    BuildBody(root.transform(), Color(0.4f, 0.4f, 0.42f, 1.0f), false);
    auto& box = root.AddComponent<BoxCollider>();
    // Centred at half its 1.8 height, the box reaches from the root's origin at the feet up to
    // 1.8.
    box.SetCenter(Vector3(0, 0.9f, 0));
    box.SetSize(Vector3(0.5f, 1.8f, 0.35f));
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(3.0f);
    body.SetAngularDrag(1.0f);
    root.AddComponent<RemoveBody>();
    return root;
}

GameObject& BuildDroppedRifle() {
    auto& root = GameObject::Create(KitSceneCharacters::kDroppedRifle);
    root.layer = kDropLayer;
    root.tag = "Usable";
    root.AddComponent<BoxCollider>().SetSize({0.15f, 0.15f, 0.7f});
    root.AddComponent<Rigidbody>().SetMass(2.0f);
    // Two colliders with separate jobs: the slim solid box on the root lets the rifle land and
    // lie, while this 1.2 cube is a trigger, so it gives a wider reach without pushing anything.
    auto& trigger = GameObject::Create("Pickup Trigger");
    trigger.tag = "Usable";
    trigger.transform().SetParent(&root.transform(), false);
    auto& area = trigger.AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    area.SetSize({1.2f, 1.2f, 1.2f});
    auto& pickup = root.AddComponent<WeaponPickup>();
    pickup.weaponNumber = KitSceneCharacters::kDroppedGunNumber;
    pickup.removeOnUse = true;
    // Without a table entry for this number the rifle still gets its colliders and pickup, but no
    // model.
    if (const GunData* gun = GunTable::Game().Find(KitSceneCharacters::kDroppedGunNumber))
        BuildGunModel(*gun, root.transform());
    return root;
}

}  // namespace

void KitSceneCharacters::Register() {
    // Static because the registered lambdas keep references to these rows and run after Register
    // has returned. Each captured reference leads to the array's element, not to the loop
    // variable; a local array would leave them dangling.
    static const Kind kinds[] = {
        {kSoldier, 2, Color(0.7f, 0.22f, 0.18f, 1.0f)},
        {kGuard, 1, Color(0.2f, 0.38f, 0.8f, 1.0f)},
        {kRaider, 3, Color(0.85f, 0.6f, 0.15f, 1.0f)},
    };
    for (const Kind& kind : kinds)
        Templates::Register(kind.name, [&kind]() -> GameObject& { return BuildCharacter(kind); });
    Templates::Register(kDeadBody, BuildDeadBody);
    Templates::Register(kDroppedRifle, BuildDroppedRifle);
}

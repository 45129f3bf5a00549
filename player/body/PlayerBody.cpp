/*
 * Assembles the whole third-person body in code: a small bone hierarchy, a skinned mesh made of
 * boxes, a hidden weapon model for each slot, and the components that run them. The bones come
 * first because the mesh, the hand and the PlayerCharacter fields all refer to them. Build then
 * hands those references straight to PlayerCharacter, which drives the animator, the renderers and
 * the weapon models from there on.
 */
#include "player/body/PlayerBody.h"

#include <memory>
#include <string>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/body/PlayerCharacter.h"
#include "player/weapons/viewmodel/ThirdPersonWeapons.h"

namespace {

// Indices into the list given to SetSharedMaterials in Build; the two must keep the same order.
enum Slot { kUniform = 0, kSkin = 1, kDark = 2 };
constexpr int kPlayerLayer = 11;

// `local` is an offset from the parent bone, so offsets add up along the chain: the head sits at 1
// + 0.1 + 0.7 = 1.8 above the root.
Transform& Bone(Transform& parent, const char* name, const Vector3& local) {
    GameObject& bone = GameObject::Create(name);
    bone.layer = kPlayerLayer;
    bone.transform().SetParent(&parent, false);
    bone.transform().SetLocalPosition(local);
    return bone.transform();
}

}  // namespace

GameObject& PlayerBody::Build(int weaponSlots) {
    GameObject& root = GameObject::Create(kName);
    root.layer = kPlayerLayer;
    // The root lies at the soles: the legs start at 1 - 0.1 = 0.9 and their boxes are 0.9 long, so
    // they end at height 0. PlayerCharacter relies on this when it places the root at the player's
    // feet.
    Transform& hips = Bone(root.transform(), "Hips", Vector3(0, 1, 0));
    Transform& chest = Bone(hips, "Chest", Vector3(0, 0.1f, 0));
    Transform& head = Bone(chest, "Head", Vector3(0, 0.7f, 0));
    Transform& leftArm = Bone(chest, "LeftArm", Vector3(-0.3f, 0.55f, 0));
    Transform& rightArm = Bone(chest, "RightArm", Vector3(0.3f, 0.55f, 0));
    Transform& leftLeg = Bone(hips, "LeftLeg", Vector3(-0.12f, -0.1f, 0));
    Transform& rightLeg = Bone(hips, "RightLeg", Vector3(0.12f, -0.1f, 0));

    auto& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.rootBone = &hips;
    // The position in this list is the bone index that the AddPart calls below use, from 0 for the
    // hips to 6 for the right leg. Reordering it would hang the boxes on the wrong bones.
    for (Transform* bone : {&hips, &chest, &head, &leftArm, &rightArm, &leftLeg, &rightLeg})
        skin.bones.emplace_back(bone);
    skin.AddPart(0, PrimitiveType::Box, Vector3::zero, Vector3(0.4f, 0.2f, 0.25f), kDark);
    skin.AddPart(1, PrimitiveType::Box, Vector3(0, 0.3f, 0), Vector3(0.45f, 0.6f, 0.28f), kUniform);
    skin.AddPart(2, PrimitiveType::Box, Vector3(0, 0.05f, 0), Vector3(0.22f, 0.26f, 0.24f), kSkin);
    // Limb boxes are centred half their length below the bone, so they swing from the shoulder or
    // hip and not about their middle.
    skin.AddPart(3, PrimitiveType::Box, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f), kUniform);
    skin.AddPart(4, PrimitiveType::Box, Vector3(0, -0.25f, 0), Vector3(0.13f, 0.5f, 0.13f), kUniform);
    skin.AddPart(5, PrimitiveType::Box, Vector3(0, -0.45f, 0), Vector3(0.16f, 0.9f, 0.16f), kDark);
    skin.AddPart(6, PrimitiveType::Box, Vector3(0, -0.45f, 0), Vector3(0.16f, 0.9f, 0.16f), kDark);
    skin.SetSharedMaterials({std::make_shared<Material>(Color(0.3f, 0.45f, 0.3f, 1.0f)),
                             std::make_shared<Material>(Color(0.85f, 0.68f, 0.55f, 1.0f)),
                             std::make_shared<Material>(Color(0.15f, 0.15f, 0.16f, 1.0f))});

    // One model per weapon slot in the right hand; the body shows the one in hand.
    auto& models = root.AddComponent<ThirdPersonWeapons>();
    // The weapon hangs muzzle down from a lowered arm and points ahead when the arm comes up to aim.
    Transform& hand = Bone(rightArm, "Weapon Hand", Vector3(0, -0.5f, 0.05f));
    hand.SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Entries are pushed in slot order because PlayerCharacter compares the list index with the
    // weapon number.
    for (int slot = 0; slot < weaponSlots; ++slot) {
        GameObject& model = CreatePrimitiveObject(PrimitiveType::Box, Color(0.15f, 0.15f, 0.16f, 1.0f),
                                                  "Weapon Model " + std::to_string(slot));
        model.layer = kPlayerLayer;
        model.transform().SetParent(&hand, false);
        model.transform().SetLocalPosition(Vector3(0, 0, 0.25f));
        // Lengths vary a little so that neighbouring slots look different, and repeat after five:
        // slot 0 is 0.60 long, slot 4 is 0.68, slot 5 is 0.60 again.
        model.transform().SetLocalScale(Vector3(0.07f, 0.12f, 0.6f + 0.02f * static_cast<float>(slot % 5)));
        // Stays off until PlayerCharacter selects this slot.
        model.SetActive(false);
        MultiDimensionalWeapons entry;
        entry.weaponObject = &model;
        models.thirdPersonWeaponModels.push_back(entry);
    }

    auto& animator = root.AddComponent<Animator>(AnimationAssets::Controller(kController));
    auto& body = root.AddComponent<PlayerCharacter>();
    body.anim = &animator;
    body.chestBone = &chest;
    body.headBone = &head;
    body.weaponModels = &models;
    body.AllSkinnedMeshes.emplace_back(&skin);
    // The weapon boxes join the list that is switched with the view. A model is therefore seen
    // only when its object is active and its renderer is enabled.
    for (const MultiDimensionalWeapons& entry : models.thirdPersonWeaponModels)
        body.AllMeshRenderers.emplace_back(entry.weaponObject->GetComponent<MeshRenderer>());
    auto& steps = root.AddComponent<AudioSource>();
    steps.playOnAwake = false;
    steps.spatialBlend = 1.0f;
    body.footstepSource = &steps;
    return root;
}

/*
 * Builds a simple gun model from coloured primitives under a given parent. BuildGunModel makes an
 * empty root and picks a builder by gun class, and the builder adds its named pieces through Add.
 * Pieces share one frame, with z along the barrel and y up. The gun's stats stretch some parts:
 * clip size sets the magazine and range sets the barrel or blade, both clamped so that extreme
 * stats still give a believable shape.
 */
#include "scenes/GunModels.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/weapons/GunData.h"

namespace {
// Class colours: each family reads at a glance in the hand and on the store shelf.
constexpr Color kPistolMetal(0.30f, 0.31f, 0.36f);
constexpr Color kRifleBody(0.28f, 0.32f, 0.20f);
constexpr Color kShotgunWood(0.52f, 0.32f, 0.16f);
constexpr Color kSniperBody(0.18f, 0.30f, 0.34f);
constexpr Color kBlade(0.80f, 0.82f, 0.86f);
constexpr Color kGrenadeBody(0.22f, 0.40f, 0.18f);
constexpr Color kBlack(0.08f, 0.08f, 0.09f);
constexpr Color kSteel(0.45f, 0.46f, 0.50f);

// One primitive in the root's frame. The position is its centre, and the size is a scale along the
// piece's own axes before the pitch, so a cylinder comes out twice its y size in length.
struct ModelPiece {
    PrimitiveType shape;
    Color color;
    Vector3 position;
    Vector3 size;
    /// Degrees about x: cylinders and capsules stand along y, so 90 lays them along the barrel.
    float pitch = 0;
};

void Add(Transform& root, const char* name, const ModelPiece& part) {
    GameObject& piece = CreatePrimitiveObject(part.shape, part.color, name);
    piece.transform().SetParent(&root, false);
    // Set after parenting, so the values are read in the root's frame and the model follows
    // wherever its parent puts it.
    piece.transform().SetLocalPosition(part.position);
    piece.transform().SetLocalRotation(Quaternion::Euler(part.pitch, 0, 0));
    piece.transform().SetLocalScale(part.size);
}

// A cylinder laid along z whose length is `length` (the primitive is 2 units tall).
ModelPiece Barrel(const Color& color, float radius, float length, float y, float fromZ) {
    // fromZ is the rear end, so the centre lies half a length ahead. The pistol's barrel, 0.03
    // long from 0.155, is centred at 0.17 and ends at 0.185, with a y scale of 0.015.
    return {PrimitiveType::Cylinder, color, Vector3(0, y, fromZ + length / 2),
            Vector3(radius * 2, length / 2, radius * 2), 90};
}

void BuildPistol(Transform& root, const GunData& gun) {
    Add(root, "Slide",
        {PrimitiveType::Box, kPistolMetal, Vector3(0, 0, 0.06f), Vector3(0.035f, 0.045f, 0.19f)});
    Add(root, "Barrel", Barrel(kBlack, 0.009f, 0.03f, 0.005f, 0.155f));
    Add(root, "Grip",
        {PrimitiveType::Box, kBlack, Vector3(0, -0.065f, -0.01f), Vector3(0.03f, 0.1f, 0.045f), 12});
    // A clip of 20 gives 0.03. A clip of 10 would give a factor of 0.5, which is raised to 0.6, so
    // 0.018.
    const float magazine = std::clamp(gun.bulletsPerClip / 20.0f, 0.6f, 1.6f) * 0.03f;
    // The centre drops by half the length, so before the tilt the top stays at the grip's lower
    // end, -0.115, and a bigger clip grows downward only.
    Add(root, "Magazine",
        {PrimitiveType::Box, kSteel, Vector3(0, -0.115f - magazine / 2, -0.015f),
         Vector3(0.026f, magazine, 0.035f), 12});
}

void BuildRifle(Transform& root, const GunData& gun) {
    // A range of 110 gives 0.28. Even the shortest barrel, 0.168, starts at the receiver's front
    // face (0.21) and reaches 0.378, past the handguard's end at 0.33.
    const float barrel = std::clamp(gun.range / 110.0f, 0.6f, 1.4f) * 0.28f;
    Add(root, "Receiver",
        {PrimitiveType::Box, kRifleBody, Vector3(0, 0, 0.05f), Vector3(0.055f, 0.075f, 0.32f)});
    Add(root, "Barrel", Barrel(kBlack, 0.011f, barrel, 0.01f, 0.21f));
    Add(root, "Handguard",
        {PrimitiveType::Box, kRifleBody, Vector3(0, 0.005f, 0.27f), Vector3(0.05f, 0.05f, 0.12f)});
    // A clip of 30 gives 0.12, and one of 100 stops at the factor 1.8, which is 0.216.
    const float magazine = std::clamp(gun.bulletsPerClip / 30.0f, 0.7f, 1.8f) * 0.12f;
    Add(root, "Magazine",
        {PrimitiveType::Box, kBlack, Vector3(0, -0.04f - magazine / 2, 0.1f),
         Vector3(0.035f, magazine, 0.06f), -12});
    Add(root, "Grip",
        {PrimitiveType::Box, kBlack, Vector3(0, -0.07f, -0.04f), Vector3(0.035f, 0.09f, 0.04f), 15});
    Add(root, "Stock",
        {PrimitiveType::Box, kRifleBody, Vector3(0, -0.01f, -0.2f), Vector3(0.045f, 0.085f, 0.18f)});
    Add(root, "Sight", {PrimitiveType::Box, kBlack, Vector3(0, 0.05f, 0.06f), Vector3(0.02f, 0.025f, 0.07f)});
}

void BuildShotgun(Transform& root, const GunData& gun) {
    // A range of 40 gives 0.38, and the clamp keeps the result between 0.266 and 0.494.
    const float barrel = std::clamp(gun.range / 40.0f, 0.7f, 1.3f) * 0.38f;
    Add(root, "Receiver", {PrimitiveType::Box, kSteel, Vector3(0, 0, 0.04f), Vector3(0.06f, 0.08f, 0.2f)});
    Add(root, "Barrel", Barrel(kBlack, 0.018f, barrel, 0.02f, 0.14f));
    // Tied to the barrel's length, so the tube under it ends short of the muzzle at any range.
    Add(root, "Tube", Barrel(kSteel, 0.014f, barrel * 0.8f, -0.018f, 0.14f));
    Add(root, "Pump",
        {PrimitiveType::Box, kShotgunWood, Vector3(0, -0.02f, 0.26f), Vector3(0.055f, 0.05f, 0.14f)});
    Add(root, "Grip",
        {PrimitiveType::Box, kShotgunWood, Vector3(0, -0.06f, -0.08f), Vector3(0.04f, 0.08f, 0.06f), 20});
    Add(root, "Stock",
        {PrimitiveType::Box, kShotgunWood, Vector3(0, -0.04f, -0.22f), Vector3(0.05f, 0.1f, 0.22f), 8});
}

void BuildSniper(Transform& root, const GunData& gun) {
    // A range of 135 gives 0.5, within limits of 0.4 and 0.75. The barrel starts at 0.2, the
    // receiver's front face, so moving one means moving the other.
    const float barrel = std::clamp(gun.range / 135.0f, 0.8f, 1.5f) * 0.5f;
    Add(root, "Receiver",
        {PrimitiveType::Box, kSniperBody, Vector3(0, 0, 0.02f), Vector3(0.055f, 0.07f, 0.36f)});
    Add(root, "Barrel", Barrel(kBlack, 0.012f, barrel, 0.012f, 0.2f));
    // Spans z from -0.08 to 0.18, which covers both rings below; they fill the gap between the
    // receiver's top and the scope.
    Add(root, "Scope", Barrel(kBlack, 0.02f, 0.26f, 0.075f, -0.08f));
    Add(root, "ScopeRingFront",
        {PrimitiveType::Box, kSteel, Vector3(0, 0.05f, 0.12f), Vector3(0.025f, 0.03f, 0.02f)});
    Add(root, "ScopeRingBack",
        {PrimitiveType::Box, kSteel, Vector3(0, 0.05f, -0.03f), Vector3(0.025f, 0.03f, 0.02f)});
    // A clip of 5 gives about 0.042, while one of 10 is held at the factor 1.6, which is 0.08.
    const float magazine = std::clamp(gun.bulletsPerClip / 6.0f, 0.7f, 1.6f) * 0.05f;
    Add(root, "Magazine",
        {PrimitiveType::Box, kBlack, Vector3(0, -0.035f - magazine / 2, 0.05f),
         Vector3(0.03f, magazine, 0.05f)});
    Add(root, "Stock",
        {PrimitiveType::Box, kSniperBody, Vector3(0, -0.025f, -0.26f), Vector3(0.05f, 0.11f, 0.24f)});
}

void BuildMelee(Transform& root, const GunData& gun) {
    const float blade = std::clamp(gun.range / 2.0f, 0.7f, 1.6f) * 0.2f;
    // The rear end stays at 0.07, inside the guard, whatever the length, so a longer reach extends
    // the blade forward only.
    Add(root, "Blade",
        {PrimitiveType::Box, kBlade, Vector3(0, 0, 0.07f + blade / 2), Vector3(0.006f, 0.035f, blade)});
    Add(root, "Guard", {PrimitiveType::Box, kSteel, Vector3(0, 0, 0.065f), Vector3(0.02f, 0.07f, 0.012f)});
    Add(root, "Handle", Barrel(kBlack, 0.014f, 0.11f, 0, -0.05f));
}

// Takes the gun to match the other builders but reads none of its stats, so every grenade has the
// same shape.
void BuildGrenade(Transform& root, const GunData&) {
    Add(root, "Body", {PrimitiveType::Sphere, kGrenadeBody, Vector3::zero, Vector3(0.06f, 0.075f, 0.06f)});
    Add(root, "Fuse",
        {PrimitiveType::Cylinder, kSteel, Vector3(0, 0.045f, 0), Vector3(0.018f, 0.01f, 0.018f)});
    Add(root, "Lever",
        {PrimitiveType::Box, kSteel, Vector3(0.012f, 0.025f, 0), Vector3(0.008f, 0.06f, 0.014f)});
}
}  // namespace

GameObject& BuildGunModel(const GunData& gun, Transform& parent) {
    GameObject& model = GameObject::Create("GunModel " + gun.name);
    model.transform().SetParent(&parent, false);
    Transform& root = model.transform();
    // There is no default: a class without a case here would yield a named root with no pieces, so
    // a new class needs its own builder.
    switch (gun.gunClass) {
        case GunClass::Pistol:
            BuildPistol(root, gun);
            break;
        case GunClass::Rifle:
            BuildRifle(root, gun);
            break;
        case GunClass::Shotgun:
            BuildShotgun(root, gun);
            break;
        case GunClass::Sniper:
            BuildSniper(root, gun);
            break;
        case GunClass::Melee:
            BuildMelee(root, gun);
            break;
        case GunClass::Grenade:
            BuildGrenade(root, gun);
            break;
    }
    return model;
}

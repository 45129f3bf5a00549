/*
 * Builds the objects of the last-bullet scene from primitives: the bullet template with its
 * camera, the player's figure with guns and muzzles, and the blood. BuildFigure registers the
 * bullet template, which BulletEffectWrapper instantiates by name once the figure is shown.
 * Figure, blood and effects are switched off before their components are added, so they neither
 * wake nor play until the scene calls for them. Other classes find parts by child index, so the
 * order of creation matters.
 */
#include "player/camera/bulletcam/LastBulletRig.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"
#include "player/camera/bulletcam/BloodSplash.h"
#include "player/camera/bulletcam/BulletEffectWrapper.h"
#include "player/camera/bulletcam/BulletFollow.h"

namespace {
constexpr int kGuns = 25;
// The camera's pull-backs are authored in the bullet's small units: 500 of them are 2 m here.
constexpr float kCameraUnits = 0.004f;
constexpr float kOverPlayerDepth = 10.0f;
const Vector3 kHand{0.25f, 1.4f, 0.45f};
const Color kBrass(0.78f, 0.6f, 0.25f, 1.0f);

GameObject& Piece(PrimitiveType type, const Color& color, const char* name, Transform& parent,
                  const Vector3& at, const Vector3& size) {
    GameObject& piece = CreatePrimitiveObject(type, color, name);
    piece.transform().SetParent(&parent, false);
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalScale(size);
    return piece;
}

GameObject& Effect(const char* name, Transform& parent, const Color& color) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    object.transform().SetParent(&parent, false);
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.startColor = color;
    effect.endColor = Color(color.r, color.g, color.b, 0.0f);
    effect.startLifetime = 0.6f;
    effect.startSpeed = 1.5f;
    effect.startSize = 0.12f;
    // Half a second at 40 a second gives about 20 particles, well under the limit of 64.
    effect.rateOverTime = 40.0f;
    effect.duration = 0.5f;
    effect.looping = false;
    effect.maxParticles = 64;
    return object;
}

// Children are created in a fixed order: 0 pivot, 1 casing, 2 tip, 3 wind, 4 muzzle flash, 5
// explosion. BulletFollow hides 1 to 4 on impact and BulletEffectWrapper textures 2, so a new
// piece belongs at the end.
GameObject& BuildBullet() {
    GameObject& bullet = GameObject::Create(LastBulletRig::kBulletTemplate);
    auto& trigger = bullet.AddComponent<SphereCollider>();
    trigger.SetRadius(0.05f);
    trigger.SetIsTrigger(true);
    // BulletFollow moves the transform itself; the kinematic body lets the trigger report contacts
    // without physics pushing the bullet.
    bullet.AddComponent<Rigidbody>().SetIsKinematic(true);
    bullet.AddComponent<AudioSource>();
    GameObject& pivot = GameObject::Create("Camera Pivot");
    pivot.transform().SetParent(&bullet.transform(), false);
    pivot.transform().SetLocalScale(Vector3::one * kCameraUnits);
    GameObject& lens = GameObject::Create("Bullet Camera");
    lens.transform().SetParent(&pivot.transform(), false);
    // 60 units behind the bullet are 0.24 m; the far pull-back of 2500 is 10 m.
    lens.transform().SetLocalPosition({0.0f, 0.0f, -60.0f});
    auto& camera = lens.AddComponent<Camera>();
    camera.depth = kOverPlayerDepth;
    camera.nearClipPlane = 0.02f;
    Piece(PrimitiveType::Box, kBrass, "Casing", bullet.transform(), {0.0f, 0.0f, -0.04f},
          {0.05f, 0.05f, 0.1f});
    Piece(PrimitiveType::Sphere, Color(0.7f, 0.45f, 0.3f, 1.0f), "Tip", bullet.transform(),
          {0.0f, 0.0f, 0.03f}, {0.05f, 0.05f, 0.08f})
        .AddComponent<BulletSpin>();
    auto& follow = bullet.AddComponent<BulletFollow>();
    follow.cameraWrapper = &pivot.transform();
    follow.mainCamera = &lens.transform();
    follow.windEffect = &Effect("Wind", bullet.transform(), Color(0.9f, 0.9f, 1.0f, 0.4f));
    follow.muzzleFlash = &Effect("Muzzle Flash", bullet.transform(), Color(1.0f, 0.8f, 0.3f, 0.9f));
    follow.explosion = &Effect("Explosion", bullet.transform(), Color(1.0f, 0.5f, 0.2f, 0.9f));
    return bullet;
}

std::shared_ptr<Texture> Skin(Color32 color) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->Fill(color);
    texture->Apply();
    return texture;
}
}  // namespace

void LastBulletRig::Register() {
    Templates::Register(kBulletTemplate, BuildBullet);
}

GameObject& LastBulletRig::BuildFigure(Transform& player) {
    Register();
    GameObject& holder = GameObject::Create("Last Bullet Player");
    holder.transform().SetParent(&player, false);
    holder.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});  // the body's origin is 1 m above the feet
    // BulletEffectWrapper::Awake freezes the Rigidbody of the figure's parent, which is this one.
    holder.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& figure = GameObject::Create(kFigureName);
    // Must precede AddComponent: Awake would otherwise run before the guns, markers and template
    // name are filled in.
    figure.SetActive(false);
    figure.transform().SetParent(&holder.transform(), false);
    Piece(PrimitiveType::Capsule, Color(0.25f, 0.35f, 0.3f, 1.0f), "Body", figure.transform(),
          {0.0f, 0.9f, 0.0f}, {0.5f, 0.9f, 0.5f});
    Piece(PrimitiveType::Sphere, Color(0.85f, 0.7f, 0.55f, 1.0f), "Head", figure.transform(),
          {0.0f, 1.7f, 0.0f}, {0.3f, 0.3f, 0.3f});
    auto& wrapper = figure.AddComponent<BulletEffectWrapper>();
    wrapper.bullet = kBulletTemplate;
    for (int gun = 0; gun < kGuns; ++gun) {
        const float length = 0.45f + 0.02f * static_cast<float>(gun);
        GameObject& model =
            Piece(PrimitiveType::Box, Color(0.2f, 0.2f, 0.22f, 1.0f), ("Gun " + std::to_string(gun)).c_str(),
                  figure.transform(), kHand, {0.06f, 0.1f, length});
        model.SetActive(false);
        GameObject& muzzle = GameObject::Create("Muzzle");
        // Sits beside the model, not under it, so the model's scale does not distort its offset.
        muzzle.transform().SetParent(&figure.transform(), false);
        // Half a length ahead of the hand is the front face: z 0.675 for gun 0.
        muzzle.transform().SetLocalPosition(kHand + Vector3(0.0f, 0.0f, length / 2.0f));
        // Model and marker are added in pairs, so one gun index fits both lists.
        wrapper.Guns.emplace_back(&model);
        wrapper.startPoint.emplace_back(&muzzle.transform());
    }
    // Stored skin values 0 to 3 pick from these in order; others leave the material as built.
    for (const Color32 color : {Color32(200, 150, 60, 255), Color32(190, 190, 200, 255),
                                Color32(60, 60, 70, 255), Color32(200, 40, 40, 255)})
        wrapper.BulletTextures.push_back(Skin(color));
    return figure;
}

GameObject& LastBulletRig::BuildBloodSplash() {
    GameObject& blood = GameObject::Create(kBloodName);
    // Start, and with it the delay, must wait until BulletFollow::Finish activates the object.
    blood.SetActive(false);
    blood.AddComponent<BloodSplash>();
    // Two effects, as many as BloodSplash switches on.
    for (const char* name : {"Blood Burst", "Blood Drops"}) {
        GameObject& effect = Effect(name, blood.transform(), Color(0.6f, 0.02f, 0.02f, 0.9f));
        effect.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    }
    return blood;
}

/*
 * Builds the greybox weapon effects from particle systems, primitives and a light, and hands them
 * over by storing their addresses in the WeaponEffects or WeaponBehavior passed in. Build serves a
 * weapon root: it finds or adds the WeaponEffects, then hangs impacts, explosion, tracers and
 * bubbles under one holder object. BuildMuzzle serves a single gun and links last, once the flash,
 * light and smoke fields are filled. Bullet marks take another path: RegisterTemplates supplies
 * the object, BulletMarkRing describes its pool, and the surface lists carry the pool's slot
 * number, so the parts meet through kBulletMarkTemplate and PoolSlots::kBulletMarks.
 */
#include "player/weapons/effects/WeaponEffectsRig.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Templates.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/effects/FadeOutDecals.h"
#include "player/weapons/effects/SurfaceRules.h"

namespace WeaponEffectsRig {

namespace {
// What one burst of an effect looks like.
struct BurstLook {
    const char* name;
    Color color;
    int count;
    float speed;
    float lifetime;
    float size;
    // Multiplier on gravity: 1 falls normally, 0 flies straight, and a negative value rises, as
    // the smoke does at -0.05.
    float gravity;
};

// A thin plate whose short side is y, so the mark lies flat on a surface when its y axis follows
// the surface normal.
constexpr Vector3 kMarkSize{0.08f, 0.004f, 0.08f};

// Passing false keeps the child's local pose instead of its world pose, so the new object starts
// at the parent's origin.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A system that emits only when told: a burst per call, the particles left where they were made.
ParticleSystem& Emitter(GameObject& parent, const BurstLook& look) {
    // Built switched off, so that a set built into a running level wakes already told not to play.
    GameObject& object = Child(parent, look.name);
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.looping = false;
    // The burst's count is kept in the rate field; with looping and playOnAwake off, it does not
    // start a stream by itself.
    system.rateOverTime = static_cast<float>(look.count);
    system.startSpeed = look.speed;
    system.startLifetime = look.lifetime;
    system.startSize = look.size;
    system.startColor = look.color;
    // Same colour with alpha zero, so a particle fades out over its life instead of vanishing at
    // full strength: dust starting at 0.6 ends at 0.
    system.endColor = Color(look.color.r, look.color.g, look.color.b, 0.0f);
    system.gravityModifier = look.gravity;
    system.shape = ParticleSystem::Shape::Sphere;
    system.simulationSpace = ParticleSystem::SimulationSpace::World;
    // Within the effects' particle buffer, so every burst can be re-aimed.
    system.maxParticles = WeaponEffects::kParticleBuffer / 2;
    object.SetActive(true);
    return system;
}

// The returned object carries no particle system itself; the two emitters are its children, debris
// first and puff second. Code that plays or moves the impact has to reach them through this
// parent.
GameObject& Impact(GameObject& parent, const char* name, const BurstLook& debris, const BurstLook& puff) {
    GameObject& impact = Child(parent, name);
    Emitter(impact, debris);
    Emitter(impact, puff);
    return impact;
}

// Grey(0.7f, 0.6f) gives {0.7, 0.7, 0.7, 0.6}; leaving out the alpha makes it opaque.
Color Grey(float level, float alpha = 1.0f) {
    return {level, level, level, alpha};
}

void BuildImpacts(WeaponEffects& effects, GameObject& holder) {
    // The looks are filled by position: name, colour, count, speed, lifetime, size, gravity.
    // Swapping two numbers still compiles. As a scale for tuning, a metal spark at speed 6 living
    // 0.3 seconds covers about 1.8 units.
    effects.stoneImpact = &Impact(holder, "Stone Impact", {"Chips", Grey(0.55f), 8, 4.0f, 0.6f, 0.04f, 1.0f},
                                  {"Dust", Grey(0.7f, 0.6f), 4, 0.8f, 1.0f, 0.25f, -0.05f});
    effects.dirtImpact =
        &Impact(holder, "Dirt Impact", {"Clods", {0.36f, 0.27f, 0.18f, 1.0f}, 8, 3.0f, 0.6f, 0.05f, 1.0f},
                {"Dust", {0.5f, 0.42f, 0.32f, 0.6f}, 4, 0.8f, 1.2f, 0.3f, -0.05f});
    effects.metalImpact =
        &Impact(holder, "Metal Impact", {"Sparks", {1.0f, 0.8f, 0.35f, 1.0f}, 10, 6.0f, 0.3f, 0.03f, 1.0f},
                {"Smoke", Grey(0.4f, 0.5f), 3, 0.6f, 0.8f, 0.2f, -0.05f});
    effects.woodImpact =
        &Impact(holder, "Wood Impact", {"Splinters", {0.6f, 0.45f, 0.25f, 1.0f}, 8, 3.5f, 0.6f, 0.05f, 1.0f},
                {"Dust", {0.65f, 0.55f, 0.4f, 0.5f}, 3, 0.6f, 1.0f, 0.2f, -0.05f});
    effects.waterImpact =
        &Impact(holder, "Water Impact", {"Splash", {0.75f, 0.85f, 1.0f, 0.9f}, 12, 3.0f, 0.7f, 0.06f, 1.0f},
                {"Spray", {0.9f, 0.95f, 1.0f, 0.5f}, 4, 1.0f, 0.8f, 0.3f, 0.2f});
    effects.glassImpact =
        &Impact(holder, "Glass Impact", {"Shards", {0.75f, 0.95f, 1.0f, 0.9f}, 10, 3.0f, 0.8f, 0.04f, 1.0f},
                {"Glint", {1.0f, 1.0f, 1.0f, 0.8f}, 2, 0.2f, 0.2f, 0.15f, 0.0f});
    effects.fleshImpact =
        &Impact(holder, "Flesh Impact", {"Blood", {0.6f, 0.02f, 0.02f, 1.0f}, 10, 2.5f, 0.5f, 0.05f, 1.0f},
                {"Mist", {0.5f, 0.0f, 0.0f, 0.6f}, 3, 0.5f, 0.5f, 0.3f, 0.0f});
    // The explosion needs three emitters where Impact makes two, so it is put together by hand,
    // with the parent object again being what is stored.
    GameObject& explosion = Child(holder, "Explosion");
    Emitter(explosion, {"Fireball", {1.0f, 0.55f, 0.15f, 1.0f}, 40, 6.0f, 0.6f, 0.6f, 0.0f});
    Emitter(explosion, {"Smoke", Grey(0.3f, 0.7f), 20, 2.0f, 2.0f, 1.2f, -0.05f});
    Emitter(explosion, {"Debris", Grey(0.2f), 16, 9.0f, 1.2f, 0.08f, 1.0f});
    effects.explosion = &explosion;
}

void BuildTracers(WeaponEffects& effects, GameObject& holder) {
    // Speed times lifetime sets a tracer's reach: 250 * 0.12 is 30 units. Gravity is zero to keep
    // the streak straight. Both tracer emitters start from this look, and each copy gets its own
    // name.
    const BurstLook tracer{"", {1.0f, 0.9f, 0.5f, 1.0f}, 1, 250.0f, 0.12f, 0.05f, 0.0f};
    BurstLook own = tracer;
    own.name = "Player Tracers";
    BurstLook others = tracer;
    others.name = "Npc Tracers";
    others.color = {1.0f, 0.6f, 0.35f, 1.0f};
    effects.playerTracerParticles = &Emitter(holder, own);
    effects.npcTracerParticles = &Emitter(holder, others);
    effects.bubbleParticles =
        &Emitter(holder, {"Bubbles", {0.85f, 0.95f, 1.0f, 0.7f}, 4, 1.5f, 1.5f, 0.04f, -0.15f});
}

void PointMarksAtTheRing(WeaponEffects& effects) {
    // The loop runs over pointers to the members, so the assignment changes the effects themselves
    // and not copies. Each list ends up with exactly one entry, whatever it held before.
    for (std::vector<int>* rings : {&effects.dirtMarksID, &effects.metalMarksID, &effects.woodMarksID,
                                    &effects.glassMarksID, &effects.stoneMarksID, &effects.dirtMarksMeleeID,
                                    &effects.metalMarksMeleeID, &effects.woodMarksMeleeID})
        *rings = {PoolSlots::kBulletMarks};
    // One greybox ring for every surface: the mark takes the surface's colour (by `Surface`).
    effects.markColors = {Grey(0.12f),
                          {0.16f, 0.11f, 0.07f, 1.0f},
                          {0.2f, 0.2f, 0.22f, 1.0f},
                          Grey(0.1f),
                          {0.22f, 0.14f, 0.07f, 1.0f},
                          {0.85f, 0.9f, 0.95f, 1.0f},
                          {0.35f, 0.02f, 0.02f, 1.0f},
                          Grey(0.08f)};
}
// The muzzle of the greybox guns: the front end of the model, slightly right of and below the camera.
const Vector3 kMuzzleOffset{0.25f, -0.22f, 0.6f};
constexpr float kFlashSize = 0.12f;

// An object under `parent` keeping a world size of `size` whatever the parent's scale.
void SizeInWorld(Transform& child, const Vector3& size) {
    // The scale is measured on the parent, so the child must already be attached; a child without
    // a parent is treated as sitting under scale one.
    const Vector3 parentScale = child.parent() ? child.parent()->lossyScale() : Vector3::one;
    // Dividing cancels the parent's scale: a wanted 0.12 under a parent scaled 0.5 becomes a local
    // 0.24, which is 0.12 again in the world. An axis scaled to zero keeps the wanted size to
    // avoid dividing by zero.
    auto part = [](float want, float scale) { return scale != 0.0f ? want / scale : want; };
    child.SetLocalScale(
        {part(size.x, parentScale.x), part(size.y, parentScale.y), part(size.z, parentScale.z)});
}

void BuildFlash(WeaponBehavior& weapon, const Vector3& muzzle) {
    GameObject& flash =
        CreatePrimitiveObject(PrimitiveType::Sphere, {1.0f, 0.85f, 0.45f, 1.0f}, "Muzzle Flash");
    flash.transform().SetParent(&weapon.transform(), false);
    flash.transform().SetLocalPosition(muzzle);
    // Comes after SetParent because the weapon's scale is read here. The flash is longer along z,
    // the barrel's direction: 0.12 by 0.12 by 0.18.
    SizeInWorld(flash.transform(), {kFlashSize, kFlashSize, kFlashSize * 1.5f});
    auto* renderer = flash.GetComponent<MeshRenderer>();
    Material& look = renderer->material();
    look.shading = ShadingMode::Unlit;
    look.blend = BlendMode::Additive;
    // The renderer is switched off and the object stays active, so the light hanging below it can
    // be switched separately.
    renderer->SetEnabled(false);
    weapon.muzzleFlashTransform = &flash.transform();
    weapon.FPmuzzleRenderer = renderer;

    GameObject& lightObject = GameObject::Create("Muzzle Light");
    lightObject.transform().SetParent(&flash.transform(), false);
    Light& light = lightObject.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = {1.0f, 0.8f, 0.5f, 1.0f};
    light.range = 4.0f;
    light.SetEnabled(false);
    weapon.muzzleLightObj = &lightObject;
    weapon.muzzleLightComponent = &light;
}

void BuildSmoke(WeaponBehavior& weapon) {
    // Smoke goes beside the weapon under its parent, and falls back to the weapon itself when it
    // has none.
    Transform* parent = weapon.transform().parent();
    GameObject& holder = parent ? parent->gameObject() : weapon.gameObject();
    weapon.muzzleSmokeParticles =
        &Emitter(holder, {"Muzzle Smoke", Grey(0.85f, 0.5f), 2, 0.4f, 0.5f, 0.08f, -0.05f});
    weapon.barrelSmokeParticles =
        &Emitter(holder, {"Barrel Smoke", Grey(0.8f, 0.35f), 1, 0.2f, 1.2f, 0.05f, -0.1f});
    // These offsets are constants and ignore the muzzle point given to BuildMuzzle, which places
    // only the flash. Moving the flash for a longer model therefore leaves smoke and tracer
    // offsets as they are.
    weapon.muzzleSmokeOffset = kMuzzleOffset;
    // Barrel smoke starts 0.1 further back than muzzle smoke, at z 0.5 instead of 0.6.
    weapon.barrelSmokeOffset = {kMuzzleOffset.x, kMuzzleOffset.y, kMuzzleOffset.z - 0.1f};
    weapon.tracerOffset = kMuzzleOffset;
}
}  // namespace

void BuildMuzzle(WeaponBehavior& weapon, const Vector3& muzzle) {
    BuildFlash(weapon, muzzle);
    BuildSmoke(weapon);
    weapon.LinkMuzzleEffects();
}

void RegisterTemplates() {
    // The function is handed over to be run for an instance; registering does not itself create a
    // mark.
    Templates::Register(kBulletMarkTemplate, []() -> GameObject& {
        GameObject& holder = GameObject::Create(kBulletMarkTemplate);
        GameObject& mark = CreatePrimitiveObject(PrimitiveType::Box, Grey(0.1f), "Mark");
        mark.transform().SetParent(&holder.transform(), false);
        // The size is set on the child, leaving the holder at its own scale. The fading component
        // also goes on this child, beside the renderer.
        mark.transform().SetLocalScale(kMarkSize);
        if (auto* renderer = mark.GetComponent<MeshRenderer>())
            renderer->material().blend = BlendMode::Transparent;
        mark.AddComponent<FadeOutDecals>();
        return holder;
    });
}

MultiDimensionalPool BulletMarkRing() {
    // Only a description: no object is made here. The name has to match the registered template
    // exactly, which sharing the constant ensures.
    MultiDimensionalPool ring;
    ring.templateName = kBulletMarkTemplate;
    ring.poolSize = kBulletMarkRingSize;
    return ring;
}

WeaponEffects& Build(GameObject& weaponRoot) {
    WeaponEffects* effects = weaponRoot.GetComponent<WeaponEffects>();
    if (!effects) effects = &weaponRoot.AddComponent<WeaponEffects>();
    // A new holder is made on each call and the pointers move to it, so a second call on the same
    // root adds a second set of objects.
    GameObject& holder = Child(weaponRoot, "Weapon Effects");
    BuildImpacts(*effects, holder);
    BuildTracers(*effects, holder);
    PointMarksAtTheRing(*effects);
    return *effects;
}

}  // namespace WeaponEffectsRig

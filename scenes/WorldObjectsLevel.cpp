/*
 * Lays out a walled yard in which each piece of player furniture stands at a fixed, named place.
 * Solid boxes form the ground, walls and movers; trigger boxes with a behaviour component form the
 * water, ladder, climb edge and hazards; empty marks give positions to find or travel between. The
 * static yard is built first and the player rig after it. The level manager and the destructibles
 * follow only when the rig contains an FPSPlayer, since both need one.
 */
#include "scenes/WorldObjectsLevel.h"

#include <tuple>

#include "ai/core/ControllerScript.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "player/FPSPlayer.h"
#include "player/world/DamageZone.h"
#include "player/world/EdgeClimbTrigger.h"
#include "player/world/ElevatorCrushCollider.h"
#include "player/world/InstantDeathCollider.h"
#include "player/world/Ladder.h"
#include "player/world/MovingElevator.h"
#include "player/world/MovingPlatform.h"
#include "player/world/WaterZone.h"
#include "scenes/FinishShowcase.h"
#include "scenes/LevelPool.h"
#include "scenes/PlayerRig.h"
#include "scenes/WorldDestructibles.h"

namespace {
constexpr float kHalf = 24.0f;
constexpr float kPoolHalf = 4.0f;
constexpr float kPoolDepth = 3.0f;
// Furniture moves in metres per sixtieth of a second.
constexpr float kPlatformSpeed = 0.02f;

const Color kGround(0.42f, 0.45f, 0.4f, 1.0f);
const Color kWall(0.72f, 0.7f, 0.64f, 1.0f);

GameObject& Block(const char* name, const Vector3& centre, const Vector3& size, const Color& color) {
    auto& block = CreatePrimitiveObject(PrimitiveType::Box, color, name);
    block.transform().SetPosition(centre);
    block.transform().SetLocalScale(size);
    block.AddComponent<BoxCollider>();
    return block;
}

// A block that bodies pass through: it stays visible, but its collider reports contact instead of
// stopping anyone.
GameObject& Volume(const char* name, const Vector3& centre, const Vector3& size, const Color& color) {
    auto& volume = Block(name, centre, size, color);
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return volume;
}

// An empty object that carries only a name and a position, without mesh or collider.
GameObject& Mark(const char* name, const Vector3& at) {
    auto& mark = GameObject::Create(name);
    mark.transform().SetPosition(at);
    return mark;
}

// The ground: four slabs around the pool's pit.
// A small world-space puff of `color` the water emits at a point, a few at a time.
ParticleSystem& SurfacePuff(GameObject& water, const char* name, const Color& color, float life,
                            float speed) {
    auto& effect = GameObject::Create(name).AddComponent<ParticleSystem>();
    effect.transform().SetParent(&water.transform(), false);
    effect.simulationSpace = ParticleSystem::SimulationSpace::World;
    // With no start on waking and a rate of zero the effect emits nothing by itself; whoever holds
    // the link has to ask for particles.
    effect.playOnAwake = false;
    effect.rateOverTime = 0.0f;
    effect.startLifetime = life;
    effect.startSpeed = speed;
    effect.startSize = 0.25f;
    effect.endSizeFactor = 3.0f;
    effect.startColor = color;
    // The same colour at zero alpha, so a puff fades out while it grows to three times its size,
    // from 0.25 to 0.75.
    effect.endColor = Color(color.r, color.g, color.b, 0.0f);
    effect.maxParticles = 64;
    effect.angle = 60.0f;
    // Turning -90 degrees about x points the emission cone, which faces along z, straight up.
    effect.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    return effect;
}

void AddWaterEffects(WaterZone& zone, const Vector3& pool) {
    GameObject& water = zone.gameObject();
    zone.rippleEffect = &SurfacePuff(water, "Ripples", Color(0.85f, 0.92f, 1.0f, 0.6f), 1.2f, 0.2f);
    zone.splashTrail = &SurfacePuff(water, "Splash Trail", Color(0.9f, 0.95f, 1.0f, 0.7f), 0.5f, 0.8f);
    zone.waterSplash = &SurfacePuff(water, "Splash", Color(0.9f, 0.95f, 1.0f, 0.8f), 0.8f, 3.0f);
    ParticleSystem& bubbles = SurfacePuff(water, "Bubbles", Color(0.8f, 0.95f, 1.0f, 0.5f), 2.0f, 0.6f);
    // Bubbles rise steadily, unlike the other three effects: 6 a second living 2 s makes about 12
    // at once, well under the limit of 64. They still have to be started by someone.
    bubbles.rateOverTime = 6.0f;
    bubbles.transform().SetPosition({pool.x, -kPoolDepth + 0.2f, pool.z});
    zone.bubblesEffect = &bubbles;
    auto& caustics = GameObject::Create("Caustics").AddComponent<Light>();
    caustics.transform().SetParent(&water.transform(), false);
    // A world position, set after parenting, because the water box is scaled and a local offset
    // would be stretched with it. The light ends up 0.3 m under the surface, which lies at y =
    // -0.2.
    caustics.transform().SetPosition({pool.x, -0.5f, pool.z});
    caustics.type = LightType::Point;
    caustics.range = 2.0f * kPoolHalf;
    caustics.color = Color(0.55f, 0.85f, 1.0f, 1.0f);
    caustics.intensity = 1.5f;
    zone.causticsLight = &caustics;
}

// The east and west slabs run the yard's full depth, while the north and south ones are only as
// wide as the pool, so the four meet without overlapping. With the pool centred at x = -12 its
// edges are -16 and -8: the east slab gets centre 8 and width 32, covering -8 to 24, and the west
// slab centre -20 and width 8, covering -24 to -16.
void BuildGround() {
    const Vector3 pool = WorldObjectsLevel::kPoolCentre;
    const float west = pool.x - kPoolHalf, east = pool.x + kPoolHalf;
    const float south = pool.z - kPoolHalf, north = pool.z + kPoolHalf;
    Block("Ground East", {(east + kHalf) / 2.0f, -0.1f, 0.0f}, {kHalf - east, 0.2f, 2 * kHalf}, kGround);
    Block("Ground West", {(west - kHalf) / 2.0f, -0.1f, 0.0f}, {west + kHalf, 0.2f, 2 * kHalf}, kGround);
    Block("Ground North", {pool.x, -0.1f, (north + kHalf) / 2.0f}, {east - west, 0.2f, kHalf - north},
          kGround);
    Block("Ground South", {pool.x, -0.1f, (south - kHalf) / 2.0f}, {east - west, 0.2f, south + kHalf},
          kGround);
    Block("Pool Bottom", {pool.x, -kPoolDepth - 0.1f, pool.z}, {2 * kPoolHalf, 0.2f, 2 * kPoolHalf},
          Color(0.3f, 0.38f, 0.42f, 1.0f));
    const Color tile(0.55f, 0.62f, 0.66f, 1.0f);
    const float y = -kPoolDepth / 2.0f;
    // The pool's walls stand half their thickness outside the opening, which keeps their inner
    // faces flush with the edge of the ground.
    Block("Pool Wall W", {west - 0.1f, y, pool.z}, {0.2f, kPoolDepth, 2 * kPoolHalf}, tile);
    Block("Pool Wall E", {east + 0.1f, y, pool.z}, {0.2f, kPoolDepth, 2 * kPoolHalf}, tile);
    Block("Pool Wall S", {pool.x, y, south - 0.1f}, {2 * kPoolHalf, kPoolDepth, 0.2f}, tile);
    Block("Pool Wall N", {pool.x, y, north + 0.1f}, {2 * kPoolHalf, kPoolDepth, 0.2f}, tile);
    // Centre -1.6 and height 2.8 fill the pit from its bottom at -3 to -0.2, leaving the surface a
    // little below the ground.
    auto& water = Volume("Water Pool", {pool.x, -kPoolDepth / 2.0f - 0.1f, pool.z},
                         {2 * kPoolHalf, kPoolDepth - 0.2f, 2 * kPoolHalf}, Color(0.2f, 0.45f, 0.8f, 0.5f));
    water.tag = "Water";
    AddWaterEffects(water.AddComponent<WaterZone>(), pool);
    for (const auto& [name, centre, size] :
         {std::tuple{"Wall North", Vector3(0.0f, 1.5f, kHalf), Vector3(2 * kHalf, 3.0f, 0.4f)},
          std::tuple{"Wall South", Vector3(0.0f, 1.5f, -kHalf), Vector3(2 * kHalf, 3.0f, 0.4f)},
          std::tuple{"Wall East", Vector3(kHalf, 1.5f, 0.0f), Vector3(0.4f, 3.0f, 2 * kHalf)},
          std::tuple{"Wall West", Vector3(-kHalf, 1.5f, 0.0f), Vector3(0.4f, 3.0f, 2 * kHalf)}})
        Block(name, centre, size, kWall);
}

void BuildClimbing() {
    const Vector3 foot = WorldObjectsLevel::kLadderFoot;
    Block("Ladder Wall", {foot.x, 3.0f, foot.z + 0.9f}, {3.0f, 6.0f, 0.4f}, Color(0.5f, 0.35f, 0.2f, 1.0f));
    // The climbing volume starts at the ladder's foot and passes through the wall to 0.4 m over
    // the top platform. It is 6.4 m high against a platform surface at 6.1, so a climber is still
    // inside it when his feet reach the top.
    Volume("Ladder", {foot.x, 3.2f, foot.z + 0.75f}, {1.2f, 6.4f, 1.5f}, Color(0.9f, 0.7f, 0.2f, 0.3f))
        .AddComponent<Ladder>();
    Block("Ladder Top", {foot.x, 6.05f, foot.z + 2.1f}, {3.0f, 0.1f, 2.0f}, Color(0.5f, 0.35f, 0.2f, 1.0f));
    // A 1.6 m ledge with a pull-up trigger at its lip.
    Block("Ledge", {16.0f, 0.8f, -6.0f}, {3.0f, 1.6f, 2.0f}, Color(0.6f, 0.6f, 0.65f, 1.0f));
    // Spans heights 1.4 to 2.0, around the ledge's top at 1.6, and overlaps the ledge's front face
    // by only 5 cm, so it is met from the front.
    Volume("Edge Climb", {16.0f, 1.7f, -7.2f}, {2.6f, 0.6f, 0.5f}, Color(0.9f, 0.9f, 0.2f, 0.3f))
        .AddComponent<EdgeClimbTrigger>();
    const Vector3 steps = WorldObjectsLevel::kSteps;
    auto& stairs = Mark("Steps", steps);
    for (int i = 0; i < 4; ++i) {
        // Each step is a full block from the ground up, so nothing is open underneath: heights
        // 0.3, 0.6, 0.9 and 1.2, each 0.6 m further on.
        const float h = 0.3f * static_cast<float>(i + 1);
        auto& step = Block("Step", {steps.x, h / 2.0f, steps.z + 0.6f * static_cast<float>(i)},
                           {2.0f, h, 0.6f}, Color(0.65f, 0.55f, 0.45f, 1.0f));
        step.transform().SetParent(&stairs.transform(), true);
    }
    auto& ramp = Block("Ramp", {6.0f, 0.5f, -16.0f}, {3.0f, 0.2f, 6.0f}, Color(0.5f, 0.55f, 0.7f, 1.0f));
    // A negative turn about x lifts the far (+z) end. The 6 m slab drops about 1.27 m from its
    // centre at 0.5 to its near end, so that end is buried and the player meets a slope, not a
    // step. The steep ramp is sunk in the same way.
    ramp.transform().SetRotation(Quaternion::Euler(-25.0f, 0.0f, 0.0f));
    auto& steep =
        Block("Steep Ramp", {12.0f, 1.0f, -16.0f}, {3.0f, 0.2f, 6.0f}, Color(0.7f, 0.4f, 0.5f, 1.0f));
    steep.transform().SetRotation(Quaternion::Euler(-55.0f, 0.0f, 0.0f));
}

// Movers are plain colliders moved in Update: a rider is carried by being parented to them, and a
// kinematic body would drag it along a second time through friction.
void BuildMovers() {
    const Vector3 start = WorldObjectsLevel::kPlatformStart;
    auto& platform = Block("Moving Platform", start + Vector3(0.0f, 0.2f, 0.0f), {3.0f, 0.4f, 3.0f},
                           Color(0.3f, 0.7f, 0.7f, 1.0f));
    auto& mover = platform.AddComponent<MovingPlatform>();
    mover.pointA = &Mark("Platform A", start).transform();
    mover.pointB = &Mark("Platform B", start + Vector3(-6.0f, 0.0f, 6.0f)).transform();
    // 0.02 m per sixtieth of a second is 1.2 m/s; the lift below gets the same speed.
    mover.speed = kPlatformSpeed;

    const Vector3 base = WorldObjectsLevel::kElevatorBase;
    auto& lift = Block("Elevator", base + Vector3(0.0f, 0.2f, 0.0f), {3.0f, 0.4f, 3.0f},
                       Color(0.7f, 0.7f, 0.3f, 1.0f));
    auto& elevator = lift.AddComponent<MovingElevator>();
    elevator.pointB = &Mark("Elevator Top", base + Vector3(0.0f, 4.0f, 0.0f)).transform();
    elevator.speed = kPlatformSpeed;
    // The crush zone rides under the lift.
    auto& crush = Volume("Crush Zone", base + Vector3(0.0f, -0.2f, 0.0f), {2.8f, 0.4f, 2.8f},
                         Color(0.9f, 0.2f, 0.2f, 0.3f));
    // Keeping the world pose matters here, because the lift is scaled and would otherwise distort
    // the zone. The zone touches the lift's underside and is 0.1 m narrower on each side, so
    // standing next to the lift does not count as being under it.
    crush.transform().SetParent(&lift.transform(), true);
    crush.AddComponent<ElevatorCrushCollider>();
}

void BuildHazards() {
    // Raising the centre by 1 m puts the base of the 2 m high volume on the ground; the death zone
    // does the same.
    Volume("Hazard", WorldObjectsLevel::kHazard + Vector3(0.0f, 1.0f, 0.0f), {3.0f, 2.0f, 3.0f},
           Color(0.95f, 0.5f, 0.1f, 0.4f))
        .AddComponent<DamageZone>();
    Volume("Instant Death Zone", WorldObjectsLevel::kDeathZone + Vector3(0.0f, 1.0f, 0.0f),
           {3.0f, 2.0f, 3.0f}, Color(0.6f, 0.0f, 0.0f, 0.5f))
        .AddComponent<InstantDeathCollider>();
}
}  // namespace

void WorldObjectsLevel::Build() {
    GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetLocalRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);
    BuildGround();
    BuildClimbing();
    BuildMovers();
    BuildHazards();
    Mark("Spawn Point", kSpawn);
    LevelPool::Build();
    GameObject* rig = Instantiate(PlayerRig::kTemplate, kSpawn, Quaternion::identity);
    if (!rig) return;
    if (auto* player = rig->GetComponentInChildren<FPSPlayer>()) {
        auto& level = GameObject::Create("GameManager").AddComponent<GameManager>();
        // The manager gets its player before the destructibles are built, as they receive both and
        // link to them.
        level.fpsPlayer = player;
        WorldDestructibles::Build(level, *player);
    }
}

// Registering this level also registers the showcase built on it, so one call makes both
// available.
void WorldObjectsLevel::Register() {
    SceneManager::RegisterScene(kScene, Build);
    // The level with soldiers, a barrel blast and the last enemy's finish, to watch in a window.
    FinishShowcase::Register();
}

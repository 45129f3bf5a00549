/*
 * Turns a loaded layout into live objects under one root. BuildLayout loads and reports, then
 * hands over to Build, which runs the helpers in turn: geometry, light, spawn point, crate, cover,
 * links, spawners, cover waves and posted soldiers, with navigation last. Spawners and links are
 * filled in while their objects are inactive, so their components wake with their settings in
 * place.
 */
#include "campaign/layouts/LayoutBuilder.h"

#include <string>

#include "ai/core/ControllerScript.h"
#include "ai/cover/CoverNodeScript.h"
#include "ai/navigation/TacticalNavLink.h"
#include "ai/spawners/Spawner.h"
#include "ai/spawners/SpawnerScript.h"
#include "campaign/environment/Crate.h"
#include "campaign/layouts/Layout.h"
#include "campaign/layouts/LayoutFacts.h"
#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutLoader.h"
#include "campaign/layouts/LayoutPeople.h"
#include "cover/CoverWaves.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "scenes/SoldierTemplates.h"

namespace {

// Cover spots sit a little above the ground, so their wall probes run level with a crouching soldier.
constexpr float kCoverHeight = 0.5f;
const Vector3 kCrateSize{0.9f, 0.7f, 0.9f};
constexpr Color kCrateColour{0.95f, 0.78f, 0.1f};

// The position is set after parenting and is a world position, so a child lands on its authored
// point wherever its parent stands. A marker authored at x = 12 under a spawner at x = 10 ends at
// 12, not at 22.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetPosition(at);
    return object;
}

// Spawners and links take transforms rather than points, so an authored point becomes an empty
// child object whose transform is handed over.
Ref<Transform> Marker(GameObject& parent, const std::string& name, const Vector3& at) {
    return &Child(parent, name, at).transform();
}

void BuildShapes(const Layout& layout, GameObject& root) {
    GameObject& geometry = Child(root, "Geometry", Vector3::zero);
    for (const Layout::Shape& shape : layout.shapes) {
        GameObject& object = CreatePrimitiveObject(shape.kind, shape.color, shape.name);
        object.transform().SetParent(&geometry.transform(), false);
        object.transform().SetPosition(shape.at);
        object.transform().SetRotation(Quaternion::Euler(shape.turn));
        // The authored size goes in as scale, which stretches the mesh and the collider together.
        // A cylinder of size y 1.5 is therefore 3 units tall, and its collider, 2 units tall
        // before scaling, comes to the same 3.
        object.transform().SetLocalScale(shape.size);
        if (shape.kind == PrimitiveType::Sphere) {
            object.AddComponent<SphereCollider>();
        } else {
            auto& box = object.AddComponent<BoxCollider>();
            // A cylinder's mesh is two units tall.
            if (shape.kind == PrimitiveType::Cylinder) box.SetSize(Vector3(1, 2, 1));
        }
    }
}

// Lamps are numbered from 1 in layout order. The atmosphere goes on the root itself, so it is
// switched on and off with the whole layout.
void BuildLight(const Layout& layout, GameObject& root) {
    GameObject& sun = Child(root, "Sun", Vector3::zero);
    sun.transform().SetRotation(Quaternion::Euler(layout.look.sunAngles));
    auto& light = sun.AddComponent<Light>();
    light.color = layout.look.sunColor;
    light.intensity = layout.look.sunIntensity;
    int n = 0;
    for (const Layout::Lamp& lamp : layout.lamps) {
        auto& bulb = Child(root, "Lamp " + std::to_string(++n), lamp.at).AddComponent<Light>();
        bulb.type = LightType::Point;
        bulb.color = lamp.color;
        bulb.range = lamp.range;
        bulb.intensity = lamp.intensity;
    }
    // A root built while active switches the look on as it is added, before it has been given its look.
    auto& atmosphere = root.AddComponent<LayoutAtmosphere>();
    atmosphere.look = layout.look;
    if (atmosphere.isActiveAndEnabled()) atmosphere.Apply();
}

// The crate the player finds for the secret reward: a gold box he walks into (its collider a trigger).
void BuildSecretCrate(const Layout& layout, GameObject& root) {
    if (!layout.secretCrate) return;
    GameObject& crate = CreatePrimitiveObject(PrimitiveType::Box, kCrateColour, LayoutBuilder::kSecretCrate);
    crate.transform().SetParent(&root.transform(), false);
    // The layout gives the point the crate stands on, while a box is placed by its centre. Raising
    // it by half its height, 0.7 * 0.5 = 0.35, rests its underside on that point.
    crate.transform().SetPosition(*layout.secretCrate + Vector3(0, kCrateSize.y * 0.5f, 0));
    crate.transform().SetLocalScale(kCrateSize);
    crate.AddComponent<BoxCollider>().SetIsTrigger(true);
    // Walking into it finds the level's secret reward.
    crate.AddComponent<Environment::Crate>();
}

void BuildSpawnPoint(const Layout& layout, GameObject& root) {
    GameObject& spawn = Child(root, "Player Spawn Point", layout.spawn);
    spawn.tag = LayoutBuilder::kSpawnTag;
    spawn.transform().SetRotation(Quaternion::Euler(0, layout.spawnYaw, 0));
}

void BuildCover(const Layout& layout, GameObject& root) {
    // May be null when no controller has woken yet; the spots are then built and tagged without
    // being added to a list here.
    CombatAI::ControllerScript* controller = CombatAI::ControllerScript::currentController.get();
    int n = 0;
    for (const Vector3& at : layout.cover) {
        GameObject& spot = Child(root, "Cover " + std::to_string(++n), at + Vector3(0, kCoverHeight, 0));
        spot.tag = "Cover";
        auto& node = spot.AddComponent<CombatAI::CoverNodeScript>();
        // A controller that woke before the layout was built has not listed this spot yet.
        if (controller) controller->coverNodeScripts.emplace_back(&node);
    }
}

void BuildLinks(const Layout& layout, GameObject& root) {
    int n = 0;
    for (const Layout::Link& link : layout.links) {
        GameObject& object = Child(root, "Link " + std::to_string(++n), link.from);
        // Held inactive until both ends, the direction and the animation type are set, because the
        // components read them on waking.
        object.SetActive(false);
        auto& mesh = object.AddComponent<OffMeshLink>();
        mesh.startTransform = &object.transform();
        // The far end is a child of the link object, so it is switched on and removed together
        // with the link.
        mesh.endTransform = Marker(object, "Link End", link.to);
        mesh.biDirectional = link.both;
        object.AddComponent<CombatAI::TacticalNavLink>().animtype =
            link.leap ? CombatAI::TacticalNavLink::AnimType::Leap
                      : CombatAI::TacticalNavLink::AnimType::Vault;
        // The link learns its far end as it wakes.
        object.SetActive(true);
    }
}

void BuildSpawners(const Layout& layout, const LayoutFacts& facts, GameObject& root) {
    int n = 0;
    for (const Layout::Trickle& trickle : layout.spawners) {
        // The first place also positions the spawner object, so a trickle must have at least one
        // place by the time it gets here.
        GameObject& object = Child(root, "Spawner " + std::to_string(++n), trickle.places.front());
        object.SetActive(false);
        auto& spawner = object.AddComponent<CombatAI::Spawner>();
        for (const Vector3& p : trickle.places)
            spawner._spawnTransforms.push_back(Marker(object, "Place", p));
        for (const Vector3& p : trickle.destinations)
            spawner._destTransforms.push_back(Marker(object, "Destination", p));
        spawner.npcPrefabs = {SoldierTemplates::kCampaignSoldier};
        // The total bounds the whole spawner and alive bounds one moment: a total of 10 with 3
        // alive brings ten soldiers, at most three of them at once.
        spawner.npcsToSpawn = trickle.total;
        spawner.maxActiveNpcs = trickle.alive;
        spawner.startSpawnDelay = trickle.startDelay;
        spawner.spawnDelay = trickle.delay;
        object.SetActive(true);
    }
    if (!layout.waves) return;
    const Layout::Waves& w = *layout.waves;
    // As with the trickle spawners, the first point is read without a check, so the waves need at
    // least one.
    GameObject& object = Child(root, "Wave Spawner", w.points.front());
    object.SetActive(false);
    auto& waves = object.AddComponent<CombatAI::SpawnerScript>();
    for (const Vector3& p : w.points)
        waves.spawnPoints.push_back(Marker(object, "Wave Point", p));
    // A wave is a list with one template name per soldier, so sizes of 2 and 4 give two lists, of
    // two and four equal names. A size must not be negative, as the cast to an unsigned count
    // would make it enormous.
    for (const int size : w.sizes)
        waves.waves.push_back(
            {std::vector<std::string>(static_cast<std::size_t>(size), SoldierTemplates::kCampaignSoldier)});
    waves.patrolPoint = Marker(object, "Patrol Point", w.patrol);
    waves.escapePoint = Marker(object, "Escape Point", w.escape);
    waves.spawnPointDiameter = w.diameter;
    waves.timeBeforeFirstWave = w.firstDelay;
    waves.timeBetweenWaves = w.between;
    waves.isGernadeScene = w.grenades;
    // These orders come from the level record rather than the layout; without a record they keep
    // their defaults.
    waves.levelInfo = facts.orders;
    waves.spawnerActive = true;
    object.SetActive(true);
}

// The mesh is built from this layout's ground: at the scene's load when the layout is built with the scene,
// or now when the scene is already running.
void BuildNavigation(int mode, int number, GameObject& root) {
    // A NavMeshLevel already in the scene is kept, with the file it names. Otherwise one is added
    // to the root, named by mode and number, such as layouts/<mode>/3 for layout 3. The rebuild
    // runs in both cases.
    if (!FindObjectOfType<NavMeshLevel>())
        root.AddComponent<NavMeshLevel>().levelFile =
            "layouts/" + std::string(LayoutFile::ModeName(mode)) + "/" + std::to_string(number);
    NavMesh::Rebuild();
}

}  // namespace

// Navigation must stay last: the mesh is made from the shapes, and by then the links exist too.
// The layout is only read, and the soldiers' list is copied into LayoutPeople.
void LayoutBuilder::Build(const Layout& layout, const LayoutFacts& facts, GameObject& root) {
    BuildShapes(layout, root);
    BuildLight(layout, root);
    BuildSpawnPoint(layout, root);
    BuildSecretCrate(layout, root);
    BuildCover(layout, root);
    BuildLinks(layout, root);
    BuildSpawners(layout, facts, root);
    CoverWaves::Build(layout, root);
    root.AddComponent<LayoutPeople>().soldiers = layout.soldiers;
    BuildNavigation(layout.mode, layout.number, root);
}

bool LayoutBuilder::BuildLayout(Scene& /*scene*/, int mode, int layout, GameObject& root) {
    Layout loaded;
    LayoutFacts facts;
    std::string error;
    std::string warning;
    // On failure the function returns before Build, so root is left untouched. A warning does not
    // stop the build, which then goes on with whatever facts the loader filled in.
    if (!LayoutLoader::Load(mode, layout, loaded, facts, error, warning)) {
        Debug::LogError("layout not built: " + error);
        return false;
    }
    if (!warning.empty()) Debug::LogWarning("layout checked without its level record: " + warning);
    Build(loaded, facts, root);
    return true;
}

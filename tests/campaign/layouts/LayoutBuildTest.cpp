/*
 * Builds authored layouts into test scenes and compares the result with the same layouts read as
 * plain data. LoadLayoutScene runs LayoutBuilder inside a scene's build step and reports success
 * through a flag, while Authored loads the file again to give the expected values. The
 * parameterised suites go through the layout numbers of a mode and check paths on the navigation
 * mesh and, for Sniper, sight lines from the spawn. The remaining tests look at single layouts:
 * their soldiers, spawners, crate and waves, a build into a level already running, and a load that
 * fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/spawners/Spawner.h"
#include "ai/spawners/SpawnerScript.h"
#include "campaign/layouts/LayoutBuilder.h"
#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutLoader.h"
#include "campaign/layouts/LayoutSightLines.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneManager.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "scenes/SoldierTemplates.h"
#include "tests/support/TestWorld.h"

namespace {

// Numbers count from 1 within a mode. The unnamed namespace keeps this type apart from the one of
// the same name in LayoutFilesTest.cpp.
struct LayoutId {
    int mode;
    int number;
};

// A failed load is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The test then goes on with whatever the load left in the layout.
Layout Authored(int mode, int number) {
    Layout layout;
    LayoutFacts facts;
    std::string error, warning;
    EXPECT_TRUE(LayoutLoader::Load(mode, number, layout, facts, error, warning)) << error;
    return layout;
}

// Every place a soldier of the layout stands, walks to or arrives at.
std::vector<Vector3> SoldierPlaces(const Layout& layout) {
    // Duplicates are kept: a soldier whose beat starts at his post gives the same place twice,
    // which only repeats a check.
    std::vector<Vector3> out;
    for (const auto& s : layout.soldiers) {
        out.push_back(s.at);
        out.insert(out.end(), s.patrol.begin(), s.patrol.end());
    }
    // Spawned soldiers have to reach their destinations on foot, so both ends of their way need
    // mesh.
    for (const auto& t : layout.spawners) {
        out.insert(out.end(), t.places.begin(), t.places.end());
        out.insert(out.end(), t.destinations.begin(), t.destinations.end());
    }
    // Waves are optional in a layout; when present they add their arrival points and one patrol
    // point shared by the waves.
    if (layout.waves) {
        out.insert(out.end(), layout.waves->points.begin(), layout.waves->points.end());
        out.push_back(layout.waves->patrol);
    }
    // The cover mode: the player's cover of each wave, where its enemies come in and where they go.
    for (const auto& w : layout.coverWaves) {
        // The player's own cover is in the list too, as he must be able to get there from the
        // spawn.
        out.push_back(w.stand);
        out.insert(out.end(), w.places.begin(), w.places.end());
        out.insert(out.end(), w.destinations.begin(), w.destinations.end());
    }
    return out;
}

// A scene holding the AI controller and one layout built as the scene is built.
void LoadLayoutScene(TestWorld& world, int mode, int number, bool& built) {
    // The mode is set before the scene is loaded, so code that reads it during the build sees the
    // right one.
    LevelSelectionNew::modeSelection = mode;
    SoldierTemplates::Register();
    // The build step runs inside LoadScene, not here. It writes to the caller's flag by reference,
    // so that variable must outlive the load.
    SceneManager::RegisterScene("Built Layout", [mode, number, &built] {
        // The controller is created before the layout, so it is already in the scene when the
        // cover and links that it lists are built.
        GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
        GameObject& root = GameObject::Create("Layout");
        Scene scene = SceneManager::GetActiveScene();
        built = LayoutBuilder::BuildLayout(scene, mode, number, root);
    });
    // A failed ASSERT leaves only this helper, not the test that called it. That is why the
    // callers start from false and assert the flag themselves.
    ASSERT_TRUE(world.LoadScene("Built Layout"));
}

// Used while the tests are being registered, before a test body has made a TestWorld, so it may
// not depend on one. LayoutCount is itself a valid number, hence the inclusive bound.
std::vector<LayoutId> EveryAuthoredLayout() {
    std::vector<LayoutId> out;
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE})
        for (int n = 1; n <= LayoutFile::LayoutCount(mode); ++n)
            out.push_back({mode, n});
    return out;
}

class BuiltLayoutTest : public ::testing::TestWithParam<LayoutId> {};

TEST_P(BuiltLayoutTest, HasANavigationMeshWithAPathFromTheSpawnToEverySoldier) {
    const auto [mode, number] = GetParam();
    TestWorld world;
    bool built = false;
    LoadLayoutScene(world, mode, number, built);
    ASSERT_TRUE(built);
    // Without an active mesh each path below would fail for the same reason, so the test stops
    // here with one clear message.
    ASSERT_TRUE(NavMesh::ActiveMesh());
    const GameObject* spawn = GameObject::FindWithTag(LayoutBuilder::kSpawnTag);
    ASSERT_TRUE(spawn);
    const Vector3 from = spawn->transform().position();
    NavMeshPath path;
    // The places come from the file, not from the built scene, so a soldier the builder misplaced
    // cannot hide a gap in the mesh.
    for (const Vector3& to : SoldierPlaces(Authored(mode, number))) {
        // A failed path search ends the test at once; the checks after it only record a failure
        // and let the loop reach the other places.
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, path))
            << "no mesh near " << to.x << ", " << to.y << ", " << to.z;
        EXPECT_EQ(path.status(), NavMeshPathStatus::Complete)
            << "to " << to.x << ", " << to.y << ", " << to.z;
        // A path may end at the nearest point of the mesh instead of the place itself, so its end
        // is compared flat and by height apart. For a post 3 m up whose path ends on the ground
        // right below, the flat distance is 0 and passes, but the height differs by 3 and fails.
        const Vector3 end = path.corners().back();
        EXPECT_LT((Vector3(end.x, 0, end.z) - Vector3(to.x, 0, to.z)).magnitude(), 1.5f)
            << "the path ends beside the place, not on another floor: " << to.x << ", " << to.y << ", "
            << to.z;
        EXPECT_LT(std::abs(end.y - to.y), 0.6f) << to.x << ", " << to.y << ", " << to.z;
    }
}

// Joins the mode's name and the number, which makes each test name unique within a suite, as
// googletest requires.
std::string Name(const ::testing::TestParamInfo<LayoutId>& info) {
    return std::string(LayoutFile::ModeName(info.param.mode)) + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BuiltLayoutTest, ::testing::ValuesIn(EveryAuthoredLayout()), Name);

// Sight from the spawn is asked of Sniper layouts alone, so that suite needs its own, shorter
// list.
std::vector<LayoutId> EverySniperLayout() {
    std::vector<LayoutId> out;
    for (int n = 1; n <= LayoutFile::LayoutCount(LevelSelectionNew::SNIPER); ++n)
        out.push_back({LevelSelectionNew::SNIPER, n});
    return out;
}

// Every place a Sniper soldier stands or arrives at, where the sniper must be able to hit him.
std::vector<Vector3> SniperTargets(const Layout& layout) {
    // Nearly the list of SoldierPlaces, but without the destinations of the spawners, so those
    // spots are tested for a path and not for sight.
    std::vector<Vector3> out;
    for (const auto& s : layout.soldiers) {
        out.push_back(s.at);
        out.insert(out.end(), s.patrol.begin(), s.patrol.end());
    }
    for (const auto& t : layout.spawners)
        out.insert(out.end(), t.places.begin(), t.places.end());
    if (layout.waves) {
        out.insert(out.end(), layout.waves->points.begin(), layout.waves->points.end());
        out.push_back(layout.waves->patrol);
    }
    // The cover mode: the player's cover of each wave, where its enemies come in and where they go.
    for (const auto& w : layout.coverWaves) {
        out.push_back(w.stand);
        out.insert(out.end(), w.places.begin(), w.places.end());
        out.insert(out.end(), w.destinations.begin(), w.destinations.end());
    }
    return out;
}

class SniperSightTest : public ::testing::TestWithParam<LayoutId> {};

TEST_P(SniperSightTest, TheLookoutEyeHitsEverySoldiersChestAndHeadFirst) {
    const auto [mode, number] = GetParam();
    TestWorld world;
    bool built = false;
    LoadLayoutScene(world, mode, number, built);
    ASSERT_TRUE(built);
    const GameObject* spawn = GameObject::FindWithTag(LayoutBuilder::kSpawnTag);
    ASSERT_TRUE(spawn);
    // The spawn marks the feet; the eye is kEyeHeight above them, the same constant the walker
    // test below ties to the player.
    const Vector3 eye = spawn->transform().position() + Vector3(0, LayoutSightLines::kEyeHeight, 0);
    // A control for the loop below: a line from the eye to half a metre under the spawn must hit
    // something. In a scene without colliders each sight line would be free, and the test would
    // pass without having checked anything.
    ASSERT_TRUE(Physics::Linecast(eye, spawn->transform().position() - Vector3(0, 0.5f, 0)))
        << "the built place's shapes answer the sight line: the lookout is under the eye";
    // Two lines per place, one to the chest and one to the head. Each line ends at its point, so a
    // wall behind the soldier does not count, but whatever stands in between does.
    for (const Vector3& feet : SniperTargets(Authored(mode, number))) {
        for (float height : {LayoutSightLines::kChestHeight, LayoutSightLines::kHeadHeight}) {
            RaycastHit hit;
            const bool blocked = Physics::Linecast(eye, feet + Vector3(0, height, 0), hit);
            // The collider's name is read only after a hit; without one there is no collider to
            // ask.
            EXPECT_FALSE(blocked) << "\"" << (blocked ? hit.collider->gameObject().name : "") << "\" hides "
                                  << height << " m above " << feet.x << ", " << feet.y << ", " << feet.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SniperSightTest, ::testing::ValuesIn(EverySniperLayout()), Name);

TEST(SniperSightTest, TheLookoutEyeIsTheStandingPlayersEye) {
    TestWorld world;
    const auto& walker = GameObject::Create("Walker").AddComponent<FPSRigidBodyWalker>();
    // The walker puts its camera above the middle of the standing capsule, so the eye is half the
    // capsule's height plus the camera's height over the feet. A change to either walker value has
    // to be followed in kEyeHeight, or the sight checks measure from the wrong point.
    EXPECT_FLOAT_EQ(LayoutSightLines::kEyeHeight,
                    walker.standingCapsuleheight * 0.5f + walker.standingCamHeight);
}

TEST(LayoutBuilderTest, BuildsTheSoldiersSpawnersCoverAndLightOfTheLayout) {
    TestWorld world;
    bool built = false;
    LoadLayoutScene(world, LevelSelectionNew::ASSAULT, 1, built);
    ASSERT_TRUE(built);
    const Layout layout = Authored(LevelSelectionNew::ASSAULT, 1);
    // Two frames let the new components start and register with the controller, yet are too short
    // for the spawner to send anybody, which the count below depends on.
    world.RunFrames(2);
    EXPECT_EQ(FindObjectsOfType<CombatAI::BaseScript>().size(), layout.soldiers.size())
        << "the soldiers at their posts, and none of the spawner's yet";
    auto* spawner = FindObjectOfType<CombatAI::Spawner>();
    ASSERT_TRUE(spawner);
    // Only the first spawner of the layout is compared.
    EXPECT_EQ(spawner->npcsToSpawn, layout.spawners.front().total);
    const CombatAI::ControllerScript* controller = CombatAI::ControllerScript::currentController.get();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->coverNodeScripts.size(), layout.cover.size());
    EXPECT_EQ(controller->parkourLinks.size(), layout.links.size());
    ASSERT_TRUE(Light::Active());
    EXPECT_EQ(RenderSettings::ambientLight.r, layout.look.ambient.r);
    for (const auto& soldier : layout.soldiers) {
        if (soldier.patrol.empty()) continue;
        // The built agents are not tied to the file's soldiers by a name, so a match is searched
        // for: as many patrol nodes, and the first one within a centimetre. The count is compared
        // first; since this beat is not empty, an agent with the same count does have a first node
        // to read.
        bool walking = false;
        for (const CombatAI::BaseScript* agent : FindObjectsOfType<CombatAI::BaseScript>())
            walking |= agent->patrolNodes.size() == soldier.patrol.size() &&
                       (agent->patrolNodes.front()->position() - soldier.patrol.front()).magnitude() < 0.01f;
        EXPECT_TRUE(walking) << "a soldier with a beat walks it";
    }
}

TEST(LayoutBuilderTest, TheSecretCrateStandsWhereTheLayoutPutsItAndIsWalkedInto) {
    for (const int number : {3, 4}) {
        TestWorld world;
        bool built = false;
        LoadLayoutScene(world, LevelSelectionNew::ASSAULT, number, built);
        ASSERT_TRUE(built);
        const Layout layout = Authored(LevelSelectionNew::ASSAULT, number);
        const GameObject* crate = GameObject::Find(LayoutBuilder::kSecretCrate);
        // Holds both ways: a crate in the file must be built, and a layout without one must not
        // get one.
        ASSERT_EQ(crate != nullptr, layout.secretCrate.has_value()) << "layout " << number;
        if (!crate) continue;
        const Vector3 at = crate->transform().position();
        // Height is left out of the comparison, so only the spot on the ground has to agree.
        EXPECT_LT(
            (Vector3(at.x, 0, at.z) - Vector3(layout.secretCrate->x, 0, layout.secretCrate->z)).magnitude(),
            0.01f);
        ASSERT_TRUE(crate->GetComponent<BoxCollider>());
        // A trigger does not block the player, so he can walk into the crate to take it.
        EXPECT_TRUE(crate->GetComponent<BoxCollider>()->isTrigger());
    }
}

TEST(LayoutBuilderTest, SniperWavesCarryTheLevelsOrdersAndBringTheQuotaIn) {
    TestWorld world;
    bool built = false;
    LoadLayoutScene(world, LevelSelectionNew::SNIPER, 4, built);
    ASSERT_TRUE(built);
    auto* waves = FindObjectOfType<CombatAI::SpawnerScript>();
    ASSERT_TRUE(waves);
    const Layout layout = Authored(LevelSelectionNew::SNIPER, 4);
    EXPECT_EQ(waves->waves.size(), layout.waves->sizes.size());
    // Each agent of a wave is one soldier, so the first wave's list is as long as the first size
    // in the file.
    EXPECT_EQ(waves->waves.front().agents.size(), static_cast<std::size_t>(layout.waves->sizes.front()));
    world.RunFor(1.5);
    // The count equals the first size alone, so after 1.5 s the second wave has not been added
    // yet.
    EXPECT_EQ(waves->enemiesLeft, layout.waves->sizes.front()) << "the first wave came after its delay";
    // Loaded again directly, because Authored keeps the facts to itself and the orders are read
    // from them.
    Layout reloaded;
    LayoutFacts facts;
    std::string error, warning;
    ASSERT_TRUE(LayoutLoader::Load(LevelSelectionNew::SNIPER, 4, reloaded, facts, error, warning)) << error;
    // Without a readable record for the level there are no orders to compare, so the test ends
    // here with what it has checked so far.
    if (!facts.known) return;
    // The record seats this level's soldiers: they arrive sitting and stay put.
    ASSERT_TRUE(facts.orders.isSitting);
    for (const CombatAI::BaseScript* soldier : FindObjectsOfType<CombatAI::BaseScript>())
        EXPECT_TRUE(soldier->isStatic);
}

// Unlike the other tests this one builds after the scene has been loaded, into a level that
// already has its own NavMeshLevel.
TEST(LayoutBuilderTest, ALayoutBuiltIntoARunningLevelGetsItsOwnMesh) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    SoldierTemplates::Register();
    SceneManager::RegisterScene("Running Level", [] {
        GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
        GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "Running Level";
    });
    ASSERT_TRUE(world.LoadScene("Running Level"));
    GameObject& root = GameObject::Create("Layout");
    Scene scene = SceneManager::GetActiveScene();
    ASSERT_TRUE(LayoutBuilder::BuildLayout(scene, LevelSelectionNew::ASSAULT, 2, root));
    ASSERT_TRUE(NavMesh::ActiveMesh());
    const Layout layout = Authored(LevelSelectionNew::ASSAULT, 2);
    NavMeshPath path;
    // Both ends are taken from layout 2, so a complete path shows that the active mesh covers the
    // new place.
    ASSERT_TRUE(NavMesh::CalculatePath(layout.spawn, layout.soldiers.front().at, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    // Exactly one: the builder must reuse the component it finds instead of adding a second.
    EXPECT_EQ(FindObjectsOfType<NavMeshLevel>().size(), 1u) << "the level's own mesh settings are kept";
}

TEST(LayoutBuilderTest, ALayoutThatCannotBeLoadedBuildsNothing) {
    TestWorld world;
    GameObject& root = GameObject::Create("Layout");
    Scene scene = SceneManager::GetActiveScene();
    // 40 is past the last Sniper layout. The refusal must come before anything is created: no
    // children under the root, no spawn in the scene, and the reason in the log.
    EXPECT_FALSE(LayoutBuilder::BuildLayout(scene, LevelSelectionNew::SNIPER, 40, root));
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_FALSE(GameObject::FindWithTag(LayoutBuilder::kSpawnTag));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "layout not built"));
}

}  // namespace

/*
 * Checks which objects a scene reports as its roots, in which order, and how the caller's buffer
 * is treated. The fixture registers two scene builders; nothing exists until a test boots or loads
 * one by name. Tests then detach, destroy or unload objects and list the roots again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using Objects = std::vector<GameObject*>;

class SceneRootsTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* level = nullptr;
    GameObject* hidden = nullptr;
    GameObject* enemies = nullptr;
    void SetUp() override {
        // The builder runs when the scene is loaded, so the three pointers stay null until then.
        // Floor is a child from the start and therefore no root.
        SceneManager::RegisterScene("Level", [this] {
            level = &GameObject::Create("Level");
            GameObject::Create("Floor").transform().SetParent(&level->transform());
            hidden = &GameObject::Create("Hidden");
            hidden->SetActive(false);
            enemies = &GameObject::Create("Enemies");
        });
        SceneManager::RegisterScene("Menu", [] { GameObject::Create("Menu"); });
    }
    static Objects Roots(const Scene& scene) {
        Objects roots;
        scene.GetRootGameObjects(roots);
        return roots;
    }
};

TEST_F(SceneRootsTest, TheActiveSceneListsItsRootsInObjectOrderInactiveOnesToo) {
    world.Boot("Level");
    auto& kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    auto& spawned = GameObject::Create("Spawned");
    // Hidden is inactive and still listed. Spawned was made after the load and belongs to the
    // active scene all the same.
    EXPECT_EQ(Roots(SceneManager::GetActiveScene()), (Objects{level, hidden, enemies, &spawned}))
        << "children and objects kept across loads are no roots of the scene";

    level->transform().GetChild(0)->SetParent(nullptr);
    Object::Destroy(enemies);
    // Unlike the deferred Destroy above, this removes the object at once, so the pointer must not
    // be used afterwards. The list is now level, Floor, enemies and spawned.
    Object::DestroyImmediate(hidden);
    const Objects roots = Roots(SceneManager::GetActiveScene());
    ASSERT_EQ(roots.size(), 4u);
    // Floor was created right after level, and that place counts, not the moment it lost its
    // parent.
    EXPECT_EQ(roots[1]->name, "Floor")
        << "an object taken off its parent is a root of its scene, in its place";
    EXPECT_EQ(roots[2], enemies) << "an object whose destruction waits for the frame end is still there";
    world.RunFrames(1);
    EXPECT_EQ(Roots(SceneManager::GetActiveScene()).size(), 3u);
}

TEST_F(SceneRootsTest, AnUnloadedSceneHasNoRootsAndTheBufferIsReplacedNotAppended) {
    world.Boot("Level");
    // This scene handle hides the fixture's object pointer of the same name and is kept past the
    // unload on purpose.
    const Scene level = SceneManager::GetActiveScene();
    ASSERT_TRUE(world.LoadScene("Menu"));
    // Two null entries to begin with, so leftovers would show if a listing appended.
    Objects roots{nullptr, nullptr};
    level.GetRootGameObjects(roots);
    EXPECT_TRUE(roots.empty());
    SceneManager::GetActiveScene().GetRootGameObjects(roots);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name, "Menu");
    Scene().GetRootGameObjects(roots);
    EXPECT_TRUE(roots.empty()) << "no scene, no roots";
}

TEST_F(SceneRootsTest, ListingIntoABufferWithRoomAllocatesNothing) {
    world.Boot("Level");
    Objects roots;
    // More room than the three roots need, so the vector has no reason to grow during the listing.
    roots.reserve(8);
    const Scene scene = SceneManager::GetActiveScene();
    // Counting starts after the scene has been fetched, leaving just the listing in between.
    AllocationCounter::Start();
    scene.GetRootGameObjects(roots);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    EXPECT_EQ(roots.size(), 3u);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "tests/support/TestWorld.h"

namespace {

// Writes a key from each callback a quit reaches, as game code saving its state on the way out does.
class SavesOnTheWayOut : public Behaviour {
public:
    void OnApplicationQuit() override { PlayerPrefs::SetInt("atQuit", 1); }
    void OnDisable() override { PlayerPrefs::SetInt("atDisable", 2); }
    void OnDestroy() override { PlayerPrefs::SetInt("atDestroy", 3); }
};

TEST(PrefsQuitTest, WritesMadeWhileTheWorldIsTornDownAtQuitSurviveARestart) {
    TestWorld world{TestWorld::StoreKind::File};
    GameObject::Create("Keeper").AddComponent<SavesOnTheWayOut>();
    world.RunFrames(1);
    world.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("atQuit"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("atDisable"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("atDestroy"), 3);
}

TEST(PrefsQuitTest, AQuitWhoseSaveFailsSaysTheChangesAreLost) {
    TestWorld world{TestWorld::StoreKind::File};
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    world.Kill();
    {
        // A store that cannot be written, as a read-only file would be for an ordinary user; read-only
        // through SQLite, so that it fails for root too.
        auto readOnly = PrefsStore::OpenReadOnly(world.StorePath());
        ASSERT_NE(readOnly, nullptr);
        Engine engine(std::move(readOnly));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
        GameObject::Create("Keeper").AddComponent<SavesOnTheWayOut>();
        world.ClearLog();
        EXPECT_FALSE(engine.Shutdown());
        EXPECT_TRUE(world.Logged(LogLevel::Error, "the changes made since the last save are lost"));
    }
    world.Kill();
    EXPECT_FALSE(PlayerPrefs::HasKey("atDestroy"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST(PrefsQuitTest, AQuitWithNothingToSaveSucceeds) {
    TestWorld world{TestWorld::StoreKind::File};
    EXPECT_TRUE(world.engine().Shutdown());
    EXPECT_TRUE(world.engine().Shutdown()) << "a second quit does nothing";
}

}  // namespace

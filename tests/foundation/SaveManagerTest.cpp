/*
 * Checks how the save manager stores, reloads and repairs the settings record kept under the store
 * key save. The stored text is the record serialized to XML and then enciphered, so tests either
 * undo both steps or redo them to build a damaged text. A typical test boots a launch, calls
 * Bootstrap, changes the record in memory, then ends the launch and boots another on the same
 * store to see what lasted. Store values meant for loading are written before Bootstrap, which is
 * when the record is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/AppSettings.h"
#include "foundation/Helper.h"
#include "foundation/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

using foundation_test::ScopedEnv;

// A plain stage for the manager, and a later scene that brings its own SaveManager.
void RegisterScenes() {
    SceneManager::RegisterScene("Stage", [] { GameObject::Create("Stage"); });
    SceneManager::RegisterScene("WithManager",
                                [] { GameObject::Create("SaveManager").AddComponent<SaveManager>(); });
}

// Undoes the two storing steps in reverse: decipher, then parse. When either fails it returns a
// new record, which a caller comparing with SaveState{} would accept; the failure recorded here is
// what keeps such a test from passing.
SaveState StoredRecord() {
    auto plain = Helper::Decrypt(PlayerPrefs::GetString("save"));
    EXPECT_TRUE(plain) << "the stored record deciphers";
    if (!plain) return {};
    auto record = Helper::Deserialize<SaveState>(*plain);
    EXPECT_TRUE(record) << "the stored record parses";
    return record.value_or(SaveState{});
}

class SaveManagerTest : public ::testing::Test {
protected:
    // The shipped pass phrase, whatever the environment of the test run says.
    ScopedEnv noOverride{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", nullptr};
    // Declared after the environment override, so the world is built once the variable is gone and
    // is torn down before the variable comes back.
    TestWorld world{TestWorld::StoreKind::File};

    void SetUp() override {
        RegisterScenes();
        world.Boot("Stage");
    }
    // Ends this launch (flushed or killed) and boots the next one on the same store.
    void Relaunch(void (TestWorld::*end)()) {
        (world.*end)();
        world.Boot("Stage");
    }
};

TEST_F(SaveManagerTest, TheFirstStartStoresTheEncipheredNewRecord) {
    ASSERT_FALSE(PlayerPrefs::HasKey("save"));
    SaveManager& manager = SaveManager::Bootstrap();
    EXPECT_EQ(SaveManager::Instance.get(), &manager);
    EXPECT_EQ(manager.state, SaveState{});
    EXPECT_EQ(manager.state.autoShoot, 1);
    EXPECT_EQ(manager.state.sprintSpeed, 7.5f);
    EXPECT_EQ(manager.Session, 0);

    std::string stored = PlayerPrefs::GetString("save");
    // Comparing whole enciphered texts works only because Encrypt gives the same output for the
    // same text and pass phrase; a random salt in each call would break this line.
    EXPECT_EQ(stored, Helper::Encrypt(Helper::Serialize(SaveState{}), AppSettings::Current().savePassphrase));
    EXPECT_EQ(StoredRecord(), SaveState{});
    EXPECT_FALSE(PlayerPrefs::HasKey("save.unreadable"));
}

TEST_F(SaveManagerTest, ASavedRecordIsWhatTheNextLaunchLoads) {
    SaveManager& manager = SaveManager::Bootstrap();
    manager.state.loadFirstTime = 1;
    manager.state.controlSensitivity = 2.35f;
    manager.state.backgroundVolume = 0.0f;
    manager.state.nameEntryPanelSeen = 1;
    manager.Save();
    SaveState saved = manager.state;

    Relaunch(&TestWorld::Restart);
    EXPECT_EQ(SaveManager::Bootstrap().state, saved);
}

TEST_F(SaveManagerTest, AFlagClearedWithoutSavingComesBackAfterARestart) {
    SaveManager& manager = SaveManager::Bootstrap();
    manager.state.nextButtonPressed = 1;
    manager.Save();
    Relaunch(&TestWorld::Restart);

    // The menu acts on the flag and clears it in memory only.
    SaveManager::Bootstrap().state.nextButtonPressed = 0;
    Relaunch(&TestWorld::Restart);
    EXPECT_EQ(SaveManager::Bootstrap().state.nextButtonPressed, 1);
}

TEST_F(SaveManagerTest, SavingDoesNotFlushTheStore) {
    SaveManager::Bootstrap();
    // Puts the new record on disk first. Without this restart the kill would lose the whole
    // record, and the final check for 0 would pass on a fresh one.
    Relaunch(&TestWorld::Restart);
    SaveManager::Bootstrap().state.cash = 77;
    SaveManager::Instance->Save();
    Relaunch(&TestWorld::Kill);
    EXPECT_EQ(SaveManager::Bootstrap().state.cash, 0) << "a save that never reached the disk is lost";
}

TEST_F(SaveManagerTest, ADuplicateDestroysItsOwnObjectAndTheFirstRecordStays) {
    SaveManager& first = SaveManager::Bootstrap();
    first.state.cash = 12;
    ASSERT_TRUE(world.LoadScene("WithManager"));
    world.RunFrames(1);

    EXPECT_EQ(SaveManager::Instance.get(), &first);
    EXPECT_EQ(SaveManager::Instance->state.cash, 12) << "the duplicate did not load over the record";
    EXPECT_EQ(FindObjectsOfType<SaveManager>().size(), 1u);
    EXPECT_EQ(SaveManager::Instance->gameObject().sceneHandle(), -1) << "the first survives scene loads";
}

// Each kind of damaged record: warned about, kept aside as it was, replaced by a new saved record.
TEST_F(SaveManagerTest, ADamagedRecordIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::string stored;
        const char* reason;
    };
    const std::string passPhrase = AppSettings::Current().savePassphrase;
    // Each text fails at a chosen stage. The cut one keeps 24 characters, which is six whole
    // Base64 groups or 18 bytes, so it passes the Base64 check and fails only when deciphered. The
    // last two decipher with the right pass phrase and fail at parsing.
    const Case cases[] = {
        {"not Base64", "this is not base64!", "not Base64"},
        {"empty", "", "does not decipher"},
        {"wrong pass phrase", Helper::Encrypt(Helper::Serialize(SaveState{}), "another#1@x"),
         "does not decipher"},
        {"cut short", Helper::Encrypt(Helper::Serialize(SaveState{}), passPhrase).substr(0, 24),
         "does not decipher"},
        {"not XML", Helper::Encrypt("cash=5", passPhrase), "not a settings record"},
        {"another record", Helper::Encrypt("<Other><cash>5</cash></Other>", passPhrase),
         "not a settings record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kill and DeleteAll remove the copy kept by the previous case. If it stayed, the next
        // damaged record would go to save.unreadable.2 and the check below would read the old one.
        Relaunch(&TestWorld::Kill);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("save", c.stored);
        // Several cases in a row expect the same reason, so an old warning could satisfy a later
        // case.
        world.ClearLog();

        SaveManager& manager = SaveManager::Bootstrap();
        EXPECT_EQ(manager.state, SaveState{});
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.reason));
        // The fallback text tells an absent key from a record that was kept but is empty.
        EXPECT_EQ(PlayerPrefs::GetString("save.unreadable", "missing"), c.stored);
        EXPECT_EQ(StoredRecord(), SaveState{});
    }
}

TEST_F(SaveManagerTest, AFieldThatIsNotANumberCostsOnlyItself) {
    const std::string passPhrase = AppSettings::Current().savePassphrase;
    // The bad cash stands between two good fields, which shows that reading goes on past it. Cash
    // falls back to 0, and fields the text leaves out, such as autoShoot, take their new-record
    // values.
    PlayerPrefs::SetString("save",
                           Helper::Encrypt("<SaveState><loadFirstTime>1</loadFirstTime><cash>lots</cash>"
                                           "<sprintSpeed>9.5</sprintSpeed></SaveState>",
                                           passPhrase));
    world.ClearLog();
    SaveManager& manager = SaveManager::Bootstrap();
    SaveState expected;
    expected.loadFirstTime = 1;  // the player's first-load flag survives
    expected.sprintSpeed = 9.5f;
    EXPECT_EQ(manager.state, expected);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "field cash is not a number"));
    EXPECT_FALSE(PlayerPrefs::HasKey("save.unreadable"));
    EXPECT_EQ(StoredRecord(), expected) << "the mended record is saved";
}

TEST_F(SaveManagerTest, EachUnreadableRecordIsKeptUnderItsOwnKey) {
    const std::string keys[] = {"save.unreadable", "save.unreadable.2", "save.unreadable.3"};
    for (int launch = 0; launch < 3; ++launch) {
        // Restart rather than kill, so that copies kept by earlier launches are still in the
        // store: launch 0 fills save.unreadable, launch 1 finds it taken and uses
        // save.unreadable.2.
        Relaunch(&TestWorld::Restart);
        PlayerPrefs::SetString("save", "damaged record " + std::to_string(launch));
        SaveManager::Bootstrap();
        EXPECT_EQ(StoredRecord(), SaveState{});
    }
    for (int launch = 0; launch < 3; ++launch)
        EXPECT_EQ(PlayerPrefs::GetString(keys[launch]), "damaged record " + std::to_string(launch));
}

TEST_F(SaveManagerTest, NeitherThePassPhraseNorThePlainTextIsLogged) {
    const std::string passPhrase = AppSettings::Current().savePassphrase;
    // This text deciphers and then fails as a record, so the manager has the plain text in hand
    // when it logs the warning.
    PlayerPrefs::SetString("save",
                           Helper::Encrypt("<Other><secretField>7</secretField></Other>", passPhrase));
    SaveManager& manager = SaveManager::Bootstrap();
    manager.Save();
    // An empty log would let the loop pass without checking a line.
    ASSERT_FALSE(world.Log().empty());
    for (const auto& [level, line] : world.Log()) {
        EXPECT_EQ(line.find(passPhrase), std::string::npos) << line;
        EXPECT_EQ(line.find("secretField"), std::string::npos) << line;
        EXPECT_EQ(line.find("<SaveState"), std::string::npos) << line;
    }
}

TEST_F(SaveManagerTest, WeaponBitsWrapAtThirtyTwoAndAreNotSaved) {
    SaveManager& manager = SaveManager::Bootstrap();
    std::string stored = PlayerPrefs::GetString("save");
    manager.UnlockWeapon(3);
    // Bit 31 is the sign bit of the 32-bit field, so the stored number turns negative. Index 35
    // below wraps to 35 - 32 = 3 and reads the bit set for weapon 3; bits 3 and 31 together give
    // 0x80000008.
    manager.UnlockWeapon(31);
    EXPECT_TRUE(manager.isWeaponUnlocked(3));
    EXPECT_TRUE(manager.isWeaponUnlocked(35));
    EXPECT_TRUE(manager.isWeaponUnlocked(31));
    EXPECT_FALSE(manager.isWeaponUnlocked(4));
    EXPECT_EQ(manager.state.weaponUnlocked, static_cast<std::int32_t>(0x80000008u));
    EXPECT_EQ(PlayerPrefs::GetString("save"), stored);
}

TEST_F(SaveManagerTest, ResetSaveDeletesTheKeyAndKeepsTheRecordInMemory) {
    SaveManager& manager = SaveManager::Bootstrap();
    manager.state.cash = 3;
    manager.ResetSave();
    EXPECT_FALSE(PlayerPrefs::HasKey("save"));
    EXPECT_EQ(manager.state.cash, 3);
}

TEST(SaveManagerPassPhrase, TheEnvironmentOverridesTheAuthoredPassPhrase) {
    ScopedEnv phrase{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", "env#phrase@9"};
    TestWorld world;
    RegisterScenes();
    world.Boot("Stage");
    SaveManager::Bootstrap();
    EXPECT_TRUE(Helper::Decrypt(PlayerPrefs::GetString("save"), "env#phrase@9"));
    EXPECT_EQ(Helper::hash(), "env#phrase@9");
}

TEST(SaveManagerPassPhrase, WithoutAPassPhraseTheStoredRecordIsLeftAlone) {
    foundation_test::ScopedEnv noPhrase{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", nullptr};
    // A data directory that does not exist takes away the authored phrase as well, leaving the
    // manager no phrase from either source.
    ScopedEnv emptyData{"OFFLINE_SHOOTER_DATA_DIR", "/nonexistent-authored-data"};
    TestWorld world;
    RegisterScenes();
    world.Boot("Stage");
    PlayerPrefs::SetString("save", "player's record");
    SaveManager& manager = SaveManager::Bootstrap();
    manager.state.cash = 4;
    // Loading and saving must both leave the text untouched: without a phrase the record cannot be
    // judged damaged, so it is neither replaced nor copied aside.
    manager.Save();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "player's record");
    EXPECT_FALSE(PlayerPrefs::HasKey("save.unreadable"));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "no pass phrase"));
}

}  // namespace

/*
 * Runs the real program as a child process on a private data directory and inspects what it leaves
 * there. After a one-second headless run, the test opens prefs.db and deciphers the save record
 * with the pass phrase from AppSettings, then again through shell tools if openssl is present. A
 * second run on the same directory must raise the session count and leave the record unchanged.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/AppSettings.h"
#include "foundation/Helper.h"
#include "foundation/SaveCipher.h"
#include "platform/store/PrefsStore.h"
#include "tests/foundation/OracleCommand.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

using foundation_test::HexOf;
using foundation_test::RunCommand;

class ProgramStoreTest : public ::testing::Test {
protected:
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-store-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                          .string();
    // Also clears before the test, because a directory left by an earlier process with the same id
    // would start the session count above 1.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void RunOnce() {
        std::string command = "env -u DISPLAY -u OFFLINE_SHOOTER_SAVE_PASSPHRASE " + ProgramPath() +
                              " --headless --seconds 1 --data-dir " + dir + " </dev/null >/dev/null 2>&1";
        // std::system returns a wait status and not the exit code, hence the macros; an exit by
        // signal counts as a failure.
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
};

TEST_F(ProgramStoreTest, EachRunCountsTheSessionAndKeepsTheEncipheredRecord) {
    // Comes before the settings are read, so that this process and the child, which drops the same
    // variable, use the same pass phrase.
    foundation_test::ScopedEnv noOverride{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", nullptr};
    TestWorld world;
    const std::string passPhrase = AppSettings::Current().savePassphrase;

    RunOnce();
    std::string firstRecord;
    {
        // The inner scope lets go of the store before the program opens the same file again; the
        // record is copied out for use after that.
        auto store = PrefsStore::Open(dir + "/prefs.db");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("SessionCount"), 1);
        ASSERT_TRUE(store->HasKey("save"));
        firstRecord = std::string(store->GetString("save"));
    }
    auto plain = Helper::Decrypt(firstRecord, passPhrase);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->find("<autoShoot>1</autoShoot>"), std::string::npos);
    EXPECT_NE(plain->find("<sprintSpeed>7.5</sprintSpeed>"), std::string::npos);

    // Base64 contains no quote characters, so the record can stand in single quotes in the
    // command.
    if (foundation_test::HasOpensslCommand()) {
        // The way a maintainer reads the record by hand.
        auto byHand =
            RunCommand("printf '%s' '" + firstRecord + "' | base64 -d | openssl enc -d -des-ede -nosalt -K " +
                       HexOf(SaveCipher::Md5(passPhrase)));
        ASSERT_TRUE(byHand);
        EXPECT_EQ(*byHand, *plain);
    }

    RunOnce();
    auto store = PrefsStore::Open(dir + "/prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("SessionCount"), 2);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("MissionComplete_Session", -1), 0);
    // The cipher uses neither salt nor a random start value, so an equal text under the same key
    // gives an equal record.
    EXPECT_EQ(store->GetString("save"), firstRecord);
    EXPECT_FALSE(store->HasKey("save.unreadable"));
}

}  // namespace

/*
 * Checks that BoundedFile reads regular files up to a byte limit and turns down anything larger or
 * of another kind. The cases are made in the test world's temporary folder, or taken from the
 * system where a device or a kernel-made file is needed. A missing file is a result of its own,
 * apart from a refusal.
 */
#include "platform/app/BoundedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestWorld.h"

namespace {

class BoundedFileTest : public ::testing::Test {
protected:
    TestWorld world;
    std::string Path(const char* name) const { return world.TempDir() + "/" + name; }
    std::string Write(const char* name, std::size_t bytes) const {
        std::string path = Path(name);
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before its path is returned.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }
};

TEST_F(BoundedFileTest, ReadsARegularFileUpToItsLimitAndRefusesTheRest) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(Path("folder"));
    struct Case {
        std::string path;
        BoundedFile::Result result;
        std::size_t bytes;
        const char* reason;
    };
    const Case cases[] = {
        {Write("small", 10), BoundedFile::Result::Read, 10, ""},
        {Write("empty", 0), BoundedFile::Result::Read, 0, ""},
        {Write("at-limit", 100), BoundedFile::Result::Read, 100, ""},
        {Write("over-limit", 101), BoundedFile::Result::Refused, 0, "larger than 100 bytes"},
        {Path("missing"), BoundedFile::Result::Missing, 0, ""},
        {Path("folder"), BoundedFile::Result::Refused, 0, "not a regular file"},
        // A FIFO with no writer would block a plain read for ever.
        {Path("fifo"), BoundedFile::Result::Refused, 0, "not a regular file"},
        // A device that never ends would grow memory until the process is killed.
        {"/dev/zero", BoundedFile::Result::Refused, 0, "not a regular file"},
    };
    for (const Case& c : cases) {
        // Starts with old content, so the size check also shows that a missing or refused file
        // leaves the text empty.
        std::string text = "stale", error;
        EXPECT_EQ(BoundedFile::Read(c.path, text, error, 100), c.result) << c.path;
        EXPECT_EQ(text.size(), c.bytes) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(BoundedFileTest, AFileWhoseSizeIsNotKnownInAdvanceIsStillBounded) {
    // The kernel reports these as empty regular files; only reading tells their size.
    std::string text, error;
    ASSERT_EQ(BoundedFile::Read("/proc/self/status", text, error), BoundedFile::Result::Read) << error;
    EXPECT_NE(text.find("Pid:"), std::string::npos);
    // A size check before reading would let this through, since the reported size is 0; the limit
    // has to hold during the read. What was already read is dropped.
    EXPECT_EQ(BoundedFile::Read("/proc/self/status", text, error, 16), BoundedFile::Result::Refused);
    EXPECT_TRUE(text.empty());
}

TEST_F(BoundedFileTest, TheDefaultLimitIsOneMebibyte) {
    std::string text, error;
    // The limit itself is still allowed; one byte more is refused.
    EXPECT_EQ(BoundedFile::Read(Write("one", BoundedFile::kDefaultLimit), text, error),
              BoundedFile::Result::Read);
    EXPECT_EQ(BoundedFile::Read(Write("more", BoundedFile::kDefaultLimit + 1), text, error),
              BoundedFile::Result::Refused);
    EXPECT_EQ(error, "it is larger than 1 MiB");
    // Here a missing file counts as a failure and comes with an error text.
    EXPECT_FALSE(BoundedFile::ReadExisting(Path("missing"), text, error));
    EXPECT_EQ(error, "there is no such file");
}

}  // namespace

/*
 * Runs the Python level generator on the authored level records and compares what it writes,
 * layout by layout, with the layouts kept in the data folder. The output goes to a TestWorld's
 * temporary directory, so the kept files are only read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutLoader.h"
#include "menu/LevelSelectionNew.h"
#include "platform/app/Paths.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestWorld.h"

namespace {

// A file that cannot be opened reads as empty text, so a layout the generator did not write
// differs from any non-empty one.
std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The checked-in layouts are the generator's output for the checked-in records: a hand edit to a layout
// file, or a generator change not run, shows here.
TEST(LayoutGeneratorTest, WritesTheCheckedInLayoutsFromTheRecords) {
    const std::string data = Paths::AuthoredDataDir();
    const std::string records = LayoutLoader::RecordsDir(data);
    if (!std::filesystem::exists(records + "/assault.json"))
        GTEST_SKIP() << "no level records in " << records;
    if (RunShell("python3 --version").exitCode != 0) GTEST_SKIP() << "python3 is not installed";
    TestWorld world;
    const ProcessRun run =
        RunShell("python3 '" + std::string(OS_SOURCE_DIR) + "/tools/levelgen/levelgen.py' --records '" +
                 records + "' --out '" + world.TempDir() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE}) {
        for (int n = 1; n <= LayoutFile::LayoutCount(mode); ++n) {
            const std::string name =
                std::string(LayoutFile::ModeName(mode)) + "/" + std::to_string(n) + ".json";
            // Reduced to a bool so that a failure prints the layout's name and not two whole
            // files.
            const bool same = Text(world.TempDir() + "/" + name) == Text(LayoutLoader::PathOf(data, mode, n));
            EXPECT_TRUE(same) << name << " differs from what the generator writes";
        }
    }
}

}  // namespace

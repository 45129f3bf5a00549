/*
 * Checks the layout files as data, without building a scene from them. The authored files must
 * load through LayoutLoader::Load, meet some further conditions and differ from one another within
 * a mode. For the refusals, a good file is read as JSON, altered in one respect, written to a
 * temporary folder and given to LayoutLoader::LoadFile together with facts made by hand, so the
 * outcome does not hang on the real level records. The last test covers those records, reading
 * LayoutFacts from small files it writes itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutLoader.h"
#include "campaign/layouts/LayoutRules.h"
#include "menu/LevelSelectionNew.h"
#include "platform/app/Paths.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// Numbers count from 1 within a mode.
struct LayoutId {
    int mode;
    int number;
};

// Evaluated while the tests are registered, so a layout added to a mode's count gets its test
// without a change here.
std::vector<LayoutId> EveryAuthoredLayout() {
    std::vector<LayoutId> out;
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE})
        for (int n = 1; n <= LayoutFile::LayoutCount(mode); ++n)
            out.push_back({mode, n});
    return out;
}

// Googletest needs a unique name for each parameter of a suite; the mode's name with the number
// gives one.
std::string Name(const ::testing::TestParamInfo<LayoutId>& info) {
    return std::string(LayoutFile::ModeName(info.param.mode)) + std::to_string(info.param.number);
}

class AuthoredLayoutTest : public ::testing::TestWithParam<LayoutId> {};

TEST_P(AuthoredLayoutTest, LoadsAndKeepsEveryRule) {
    const auto [mode, number] = GetParam();
    Layout layout;
    LayoutFacts facts;
    std::string error;
    std::string warning;
    // Load has two ways to speak up: false with an error for a layout it refuses, and true with a
    // warning when the layout is fine but the level's record could not be used.
    ASSERT_TRUE(LayoutLoader::Load(mode, number, layout, facts, error, warning)) << error;
    // Unknown facts leave the quota unchecked but do not fail the test; the log is the only sign
    // of it.
    if (!facts.known) GTEST_LOG_(WARNING) << "kill quota not checked: " << warning;
    EXPECT_FALSE(layout.name.empty());
    EXPECT_GE(layout.EnemyCount(), 1);
    EXPECT_GE(layout.shapes.size(), 10u) << "a place, not an empty field";
    if (mode == LevelSelectionNew::SNIPER) {
        // Stops the test for this layout if the waves are absent, as the soldiers' orders come
        // through them.
        ASSERT_TRUE(layout.waves)
            << "Sniper soldiers come by the wave spawner, which gives them their orders";
        // Only the height of the spawn is measured; whether the soldiers can be seen from it is a
        // matter for the sight rule.
        EXPECT_GE(layout.spawn.y, 5.0f) << "the sniper looks down from a high place";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AuthoredLayoutTest, ::testing::ValuesIn(EveryAuthoredLayout()), Name);

// What the player sees of a layout: its light and where its buildings stand.
std::string Look(const Layout& layout) {
    // Turns a layout into one text that can be compared: sky, fog and fog end, then the x, z and
    // height of each shape. Colours, widths and names of shapes are left out, so two layouts that
    // differ only in those count as the same place. The order of the shapes matters, as they are
    // written in the order of the file.
    std::ostringstream out;
    const Layout::Look& l = layout.look;
    // The separators keep neighbouring numbers apart; without them 1 and 23 would read the same as
    // 12 and 3.
    out << l.sky.r << ' ' << l.sky.g << ' ' << l.sky.b << ' ' << l.fog << ' ' << l.fogEnd << '|';
    for (const Layout::Shape& shape : layout.shapes)
        out << shape.at.x << ' ' << shape.at.z << ' ' << shape.size.y << ';';
    return out.str();
}

TEST(AuthoredLayoutsTest, EachLayoutOfAModeIsADifferentPlace) {
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE}) {
        // Starts empty for each mode, so layouts of different modes may share a name or a look.
        std::vector<std::pair<std::string, std::string>> seen;
        for (int n = 1; n <= LayoutFile::LayoutCount(mode); ++n) {
            Layout layout;
            LayoutFacts facts;
            std::string error, warning;
            ASSERT_TRUE(LayoutLoader::Load(mode, n, layout, facts, error, warning)) << error;
            // Each layout is compared with the earlier ones of its mode, which covers each pair
            // once: the third is checked against the first and the second.
            for (const auto& [name, look] : seen) {
                EXPECT_NE(name, layout.name) << LayoutFile::ModeName(mode) << n;
                EXPECT_NE(look, Look(layout)) << LayoutFile::ModeName(mode) << n << " looks like " << name;
            }
            // Added after the comparison, or the layout would be found equal to itself.
            seen.emplace_back(layout.name, Look(layout));
        }
    }
}

// ---- Broken files ------------------------------------------------------------------------------------

Json Authored(int mode, int number) {
    // Gives the raw JSON and not a Layout, since the cases have to put in values that a Layout
    // could not hold, such as text for a number. If the file cannot be opened the text is empty,
    // and parse throws, which fails the test.
    std::ifstream in(LayoutLoader::PathOf(Paths::AuthoredDataDir(), mode, number));
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// One way to spoil a good layout. The damage may be in the file, through breakIt, or in the facts
// it is judged by, through quota and record; a case that changes only the facts passes an empty
// breakIt.
struct BrokenCase {
    const char* name;
    int mode;
    int number;
    std::function<void(Json&)> breakIt;
    // The rule (or the reading step) the message must name.
    std::string rule;
    // Low enough for the authored layouts, which have at least one enemy each, so the quota cannot
    // be the cause of a refusal unless a case raises it.
    int quota = 1;
    // What the level's record says, when it differs from the layout tables.
    std::function<void(LayoutFacts&)> record = [](LayoutFacts&) {};
};

class BrokenLayoutTest : public ::testing::TestWithParam<BrokenCase> {};

// A refusal alone is not enough: the message has to contain the case's rule, so a file turned away
// for some other reason fails the test.
TEST_P(BrokenLayoutTest, IsRefusedNamingTheFileAndTheRule) {
    const BrokenCase& c = GetParam();
    TestWorld world;
    // The change is made to a copy in memory and saved elsewhere, so the authored file stays as it
    // is.
    Json doc = Authored(c.mode, c.number);
    c.breakIt(doc);
    const std::string path = world.TempDir() + "/broken.json";
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before LoadFile opens it.
    std::ofstream(path) << doc.dump();
    LayoutFacts facts;
    // Marked as known, so that the rules which need a record are applied. Crate, helicopter and
    // time limit are then taken from the layout tables, which an unspoilt file agrees with.
    facts.known = true;
    facts.killQuota = c.quota;
    facts.secretCrate = LayoutRules::HasSecretCrate(c.mode, c.number);
    facts.helicopter = LayoutRules::HasHelicopter(c.mode, c.number);
    facts.timeLimit = LayoutRules::TimeLimit(c.mode, c.number);
    // Runs last, so that a case can override the values just taken from the tables, as with a
    // limit of 75 for Assault layout 18.
    c.record(facts);
    Layout layout;
    std::string error;
    EXPECT_FALSE(LayoutLoader::LoadFile(path, c.mode, c.number, facts, layout, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.rule), std::string::npos) << error;
}

const int A = LevelSelectionNew::ASSAULT;
const int S = LevelSelectionNew::SNIPER;
const int C = LevelSelectionNew::COVERSTRIKE;

// Each row spoils one thing and names the text its message must contain: a constant of
// LayoutRules, or words of the reading step where the file fails before the rules are reached.
// Rows with an empty change leave the file good and rely on the facts, such as a quota of 99 for
// Assault layout 2. In the last row the filler alone is kMaxBytes long, so the rest of the
// document takes the file over the limit.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenLayoutTest,
    ::
        testing::
            Values(
                BrokenCase{"SpawnInTheAir", A, 2, [](Json& d) { d["spawn"]["at"][1] = 6.0; },
                           LayoutRules::kSpawnOnGround},
                BrokenCase{"SpawnOutsideTheBounds", A, 2, [](Json& d) { d["spawn"]["at"][0] = 900.0; },
                           LayoutRules::kBounds},
                BrokenCase{"SoldierInAWallTop", A, 2, [](Json& d) { d["soldiers"][0]["at"][1] = 2.0; },
                           LayoutRules::kSoldiersOnGround},
                BrokenCase{"WavePointInTheAir", S, 1, [](Json& d) { d["waves"]["points"][0][1] = 20.0; },
                           LayoutRules::kSoldiersOnGround},
                BrokenCase{"AWavePointHiddenBehindABox", S, 1,
                           [](Json& d) {
                               // A crate stack right in front of the first wave point, as the lookout sees
                               // it.
                               Json p = d["waves"]["points"][0];
                               // The box is centred at 1.25 and 2.5 high, so it reaches from the
                               // ground to 2.5, above the soldier's head. It is 1 deep and centred
                               // 1.5 before the point, which leaves a gap of 1 between them.
                               d["shapes"].push_back({{"name", "Hiding Crates"},
                                                      {"shape", "box"},
                                                      {"at", {p[0], 1.25, p[2].get<double>() - 1.5}},
                                                      {"size", {2.0, 2.5, 1.0}},
                                                      {"turn", {0.0, 0.0, 0.0}},
                                                      {"color", {0.6, 0.45, 0.22}}});
                           },
                           LayoutRules::kSniperSight},
                BrokenCase{"AnAwningOverTheHeadOfTheWavesPatrol", S, 1,
                           [](Json& d) {
                               // Low enough to hide the head from above, high enough to leave the chest seen.
                               Json p = d["waves"]["patrol"];
                               // Centred at 2.0 and 0.6 high, the awning fills 1.7 to 2.3 above
                               // the ground, one step before the point. The falling line to the
                               // head crosses it and the line to the chest passes below, so the
                               // expected text names the head and not just the rule.
                               d["shapes"].push_back({{"name", "Low Awning"},
                                                      {"shape", "box"},
                                                      {"at", {p[0], 2.0, p[2].get<double>() - 1.0}},
                                                      {"size", {3.0, 0.6, 0.4}},
                                                      {"turn", {0.0, 0.0, 0.0}},
                                                      {"color", {0.6, 0.45, 0.22}}});
                           },
                           "hides the head of the waves' patrol point"},
                BrokenCase{"FewerSoldiersThanTheQuota", A, 2, [](Json&) {}, LayoutRules::kQuota, 99},
                BrokenCase{"AHelicopterWhereNoneFlies", A, 2, [](Json& d) { d["helicopter"] = true; },
                           LayoutRules::kHelicopter},
                BrokenCase{"NoHelicopterWhereItFlies", A, 10, [](Json& d) { d["helicopter"] = false; },
                           LayoutRules::kHelicopter},
                BrokenCase{"NoSecretCrateWhereTheRecordAsksForIt", A, 3,
                           [](Json& d) { d.erase("secretCrate"); }, LayoutRules::kSecretCrate},
                BrokenCase{"ASecretCrateOnASniperRange", S, 2,
                           [](Json& d) { d["secretCrate"] = d["spawn"]["at"]; }, LayoutRules::kSecretCrate},
                BrokenCase{"ATimedLayoutWithoutItsClock", A, 18, [](Json& d) { d["timeLimit"] = 0; },
                           LayoutRules::kTimed},
                BrokenCase{"AClockOnAnUntimedLayout", A, 2, [](Json& d) { d["timeLimit"] = 60; },
                           LayoutRules::kTimed},
                BrokenCase{"ARecordThatTimesTheLevelDifferently", A, 18, [](Json&) {}, LayoutRules::kTimed, 1,
                           [](LayoutFacts& f) { f.timeLimit = 75; }},
                BrokenCase{"AnObjectiveOfTheHelicopterWhereNoneFlies", A, 2, [](Json&) {},
                           LayoutRules::kHelicopter, 1, [](LayoutFacts& f) { f.asksForHelicopter = true; }},
                BrokenCase{"AnObjectiveOfTheCrateWhereThereIsNone", A, 2,
                           [](Json&) {}, LayoutRules::kSecretCrate, 1,
                           [](LayoutFacts& f) { f.asksForSecretCrate = true; }},
                BrokenCase{"AnotherLayoutsFile", A, 2, [](Json& d) { d["layout"] = 3; },
                           LayoutRules::kIdentity},
                BrokenCase{"ALinkLongerThanATile", A, 1, [](Json& d) { d["links"][0]["to"][2] = 30.0; },
                           LayoutRules::kLinks},
                BrokenCase{"TextWhereANumberBelongs", A, 2,
                           [](Json& d) { d["shapes"][0]["size"][1] = "tall"; },
                           "shapes[0].size: not three finite numbers"},
                BrokenCase{"AShapeOfNoKnownKind", A, 2, [](Json& d) { d["shapes"][1]["shape"] = "cone"; },
                           "shapes[1].shape: not box, cylinder or sphere"},
                BrokenCase{"AWaveOfNobody", S, 1, [](Json& d) { d["waves"]["sizes"][0] = 0; },
                           "waves.sizes[0]"},
                BrokenCase{"ACoverWaveOfNobody", C, 1, [](Json& d) { d["coverWaves"][1]["total"] = 0; },
                           "coverWaves[1].total"},
                BrokenCase{"ACoverWaveGoingNowhere", C, 1,
                           [](Json& d) { d["coverWaves"][0]["destinations"] = Json::array(); },
                           "coverWaves[0].destinations"},
                BrokenCase{"ACoverWaveWithANegativeDelay", C, 1,
                           [](Json& d) { d["coverWaves"][0]["delay"] = -1.0; }, "coverWaves[0].delay"},
                BrokenCase{"APlayersCoverInTheAir", C, 1,
                           [](Json& d) { d["coverWaves"][2]["stand"][1] = 4.0; },
                           LayoutRules::kSoldiersOnGround},
                BrokenCase{"ACoverSlotOutsideTheBounds", C, 1,
                           [](Json& d) { d["coverWaves"][0]["slots"][0][2] = 500.0; }, LayoutRules::kBounds},
                BrokenCase{"FewerCoverEnemiesThanTheQuota", C, 1, [](Json&) {}, LayoutRules::kQuota, 40},
                BrokenCase{
                    "NestedTooDeep", A,
                    2,
                    [](Json& d) {
                        Json deep = 1;
                        // Each turn wraps the value in one more array, so the 1 ends up inside
                        // twelve. Json::array is spelled out because a bare brace list of one
                        // element can be taken as a copy, and then the depth would not grow.
                        for (int i = 0; i < 12; ++i)
                            deep = Json::array({deep});
                        // The depth is put under a key of the top object, so the text is still
                        // valid JSON and only its nesting can be the ground for the refusal.
                        d["place"] = deep;
                    },
                    "a well-formed layout"},
                BrokenCase{"LargerThanALayoutMayBe", A, 2,
                           [](Json& d) { d["place"] = std::string(LayoutFile::kMaxBytes, 'x'); },
                           "the file can be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The facts are left at their defaults, as the file has to be refused before they matter.
TEST(BrokenLayoutTest, AMissingFileIsRefusedByName) {
    TestWorld world;
    const std::string path = world.TempDir() + "/none.json";
    Layout layout;
    std::string error;
    EXPECT_FALSE(LayoutLoader::LoadFile(path, A, 1, {}, layout, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// Covers a number past the last, a number below the first, and a mode that has no layouts. The
// test makes no world or files, since the numbers alone must settle it.
TEST(BrokenLayoutTest, ALayoutNumberOutsideTheModeIsRefusedWithoutReadingAnything) {
    Layout layout;
    LayoutFacts facts;
    std::string error, warning;
    EXPECT_FALSE(LayoutLoader::Load(S, 17, layout, facts, error, warning));
    EXPECT_FALSE(LayoutLoader::Load(A, 0, layout, facts, error, warning));
    EXPECT_FALSE(LayoutLoader::Load(LevelSelectionNew::MULTIPLAYER, 1, layout, facts, error, warning));
}

// Writes one record file per mode and reads single levels back. A record is found by its level
// number and not by its position: level 7 is the first and only entry of the Sniper file.
TEST(LayoutFactsTest, TheRecordsGiveTheQuotaTheObjectivesNeedsAndTheSniperOrders) {
    TestWorld world;
    std::ofstream(world.TempDir() + "/sniper.json") << R"({"levels": [
        {"level": 7, "minKills": 3, "start": "isDelayedRetaliate", "firstBullet": "run",
         "secondBullet": "alert", "retaliateDelay": 2.5,
         "conditions": [{"condition": "isSniperKill", "value": 1}]}]})";
    // Level 3 has objectives but no marks, and level 21 has marks but no objectives, so the two
    // can be told apart below. Levels 4 and 22 each hold one bad value.
    std::ofstream(world.TempDir() + "/assault.json") << R"({"levels": [
        {"level": 3, "minKills": 7, "conditions": [{"condition": "isCollectDrop"}, {"condition": "isDestroyChopper"}]},
        {"level": 4, "minKills": "seven"},
        {"level": 21, "minKills": 14, "helicopter": true, "secretCrate": true, "timeLimit": 90},
        {"level": 22, "minKills": 14, "timeLimit": -5}]})";
    std::string problem;
    const LayoutFacts sniper = LayoutFacts::Read(world.TempDir(), S, 7, problem);
    ASSERT_TRUE(sniper.known) << problem;
    EXPECT_EQ(sniper.killQuota, 3);
    EXPECT_TRUE(sniper.orders.isDelayedRetaliate);
    // The start text sets the one order it names; the others stay off.
    EXPECT_FALSE(sniper.orders.isStatic);
    EXPECT_EQ(sniper.orders.firstBullet, CombatAI::SniperOrders::Reaction::run);
    EXPECT_EQ(sniper.orders.secondBullet, CombatAI::SniperOrders::Reaction::alert);
    EXPECT_FLOAT_EQ(sniper.orders.retaliateDelay, 2.5f);

    const LayoutFacts assault = LayoutFacts::Read(world.TempDir(), A, 3, problem);
    ASSERT_TRUE(assault.known) << problem;
    // The two needs are derived from the level's conditions: isCollectDrop asks for the crate and
    // isDestroyChopper for the helicopter.
    EXPECT_TRUE(assault.asksForSecretCrate);
    EXPECT_TRUE(assault.asksForHelicopter);

    EXPECT_FALSE(assault.helicopter) << "an objective is not a mark";

    const LayoutFacts marked = LayoutFacts::Read(world.TempDir(), A, 21, problem);
    ASSERT_TRUE(marked.known) << problem;
    EXPECT_TRUE(marked.helicopter);
    EXPECT_TRUE(marked.secretCrate);
    EXPECT_EQ(marked.timeLimit, 90);
    // The reverse of level 3: a mark says that the helicopter flies there, not that an objective
    // needs it.
    EXPECT_FALSE(marked.asksForHelicopter);

    // One bad value makes the whole record unknown, even though the quota of 14 beside it is fine.
    EXPECT_FALSE(LayoutFacts::Read(world.TempDir(), A, 22, problem).known) << "a timer below zero";
    EXPECT_FALSE(LayoutFacts::Read(world.TempDir(), A, 4, problem).known) << "a quota that is not a number";
    EXPECT_FALSE(LayoutFacts::Read(world.TempDir(), A, 5, problem).known) << "no record";
    // Has to follow the read of level 5 directly, because the calls share one problem text.
    EXPECT_NE(problem.find("no record for layout 5"), std::string::npos) << problem;
    // No record file was written for the cover mode, so its facts stay unknown.
    EXPECT_FALSE(LayoutFacts::Read(world.TempDir(), LevelSelectionNew::COVERSTRIKE, 1, problem).known);
}

}  // namespace

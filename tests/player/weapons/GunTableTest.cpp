/*
 * Tests the gun table from two sides: the authored data file must load and keep its rules, and
 * damaged copies of it must be refused with a useful message. The fixture loads the file afresh
 * for each test and checks classes, clocks, store numbers and presets. The parameterised tests
 * parse the same file as JSON, break one thing in memory, and hand the text to GunTable::Parse.
 * Both therefore depend on the real data, so changing a gun's name or numbers there can require a
 * change here.
 */
#include "player/weapons/GunTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "player/weapons/GunTableChecks.h"

using nlohmann::json;

namespace {

// Each call reads the file again, so a row can spoil its copy without affecting the next. If the
// file cannot be opened the text stays empty and json::parse throws.
json AuthoredDocument() {
    std::ifstream file(std::string(OS_SOURCE_DIR) + "/data/guns.json");
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str());
}

// Looks an entry up by its "index" value, not its place in the list, and returns a reference into
// the document so that assignments edit it. Once a row changes an index, the old number no longer
// finds that entry.
json& Weapon(json& document, int index) {
    for (json& entry : document["weapons"])
        if (entry["index"] == index) return entry;
    throw std::runtime_error("no weapon " + std::to_string(index));
}

class AuthoredGunTable : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can assume a loaded
    // table.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(GunTable::Load(std::string(OS_SOURCE_DIR) + "/data/guns.json", table, error)) << error;
    }
    GunTable table;
};

TEST_F(AuthoredGunTable, HoldsTheTwentyFiveGunsOnSaleAndTheRigsOtherWeapons) {
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        const GunData* gun = table.Gun(index);
        ASSERT_NE(gun, nullptr) << index;
        EXPECT_TRUE(gun->hasStore);
        EXPECT_FALSE(gun->store.isComingSoon);
        EXPECT_EQ(gun->store.prefsIndex, index);
        // The guns on sale are split by index: 0 to 18 are listed as Assault, and from 19 on they
        // are Sniper, in the store category and the gun class alike.
        EXPECT_EQ(gun->store.category, index < 19 ? "Assault" : "Sniper");
        EXPECT_EQ(gun->gunClass == GunClass::Sniper, index >= 19) << gun->name;
    }
    EXPECT_EQ(table.Gun(2)->name, "Strike-One");
    ASSERT_NE(table.Find(26), nullptr);
    ASSERT_NE(table.Find(27), nullptr);
    EXPECT_FALSE(table.Find(26)->hasStore);
    ASSERT_NE(table.FirstOfClass(GunClass::Melee), nullptr);
    const GunData* grenade = table.FirstOfClass(GunClass::Grenade);
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(grenade->fireOnRelease);
    EXPECT_FALSE(grenade->doReload);
    EXPECT_FLOAT_EQ(grenade->fuseTime, 2.0f);
}

TEST_F(AuthoredGunTable, SlowGunsRunOnTheGameClockAndTheRestOnTheAudioClock) {
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        const float rate = table.Gun(index)->fireRate;
        // A rate of exactly 0.3 belongs to the game clock, so the two sides leave no gap. The bad
        // rows below probe both: 0.2 for gun 5 is too fast, and 0.3 for gun 3 is too slow.
        if (FiresOnGameClock(index))
            EXPECT_GE(rate, 0.3f) << index;
        else
            EXPECT_LT(rate, 0.3f) << index;
    }
}

TEST_F(AuthoredGunTable, StoreBarsStayInsideTheirRangesAndShowTheGunsOwnNumbers) {
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        const GunData& gun = *table.Gun(index);
        const StoreWeapon& s = gun.store;
        // Each bar is a fraction of its full length. Fire rate, reload time and zoom are divided
        // into a constant because smaller numbers are better there: a 3 s reload gives 1 / 3,
        // about 0.33, while anything under 1 s would overflow. The others grow with the value, so
        // a range of 140 would give 140 / 135, just over 1.
        const float bars[] = {s.baseDamage / 100,    0.06f / s.baseFireRate, s.baseAccuracy / 100,
                              1 / s.baseReloadTime,  10 / s.baseZoom,        s.baseRange / 135,
                              s.baseMagzineSize / 54};
        for (float bar : bars) {
            EXPECT_GT(bar, 0.0f) << gun.name;
            EXPECT_LE(bar, 1.0f) << gun.name;
        }
        EXPECT_FLOAT_EQ(s.baseDamage, static_cast<float>(gun.damage));
        EXPECT_FLOAT_EQ(s.baseFireRate, gun.fireRate);
        EXPECT_FLOAT_EQ(s.baseMagzineSize, static_cast<float>(gun.bulletsPerClip));
        // The store counts the reserve in magazines and the gun in rounds: 4 magazines of 30 would
        // have to match an ammo of 120.
        EXPECT_FLOAT_EQ(s.baseNumberOfMagzine * gun.bulletsPerClip, static_cast<float>(gun.ammo));
    }
}

TEST_F(AuthoredGunTable, ShotgunsFireSeveralPelletsAndLoadShellByShellWhenPumped) {
    int shotguns = 0;
    for (const GunData& gun : table.All()) {
        if (gun.gunClass != GunClass::Shotgun) continue;
        ++shotguns;
        EXPECT_GE(gun.projectileCount, 2) << gun.name;
    }
    // Without this count the loop would pass on a table that holds no shotguns at all.
    EXPECT_GE(shotguns, 2);
    const GunData& pump = *table.Gun(8);
    EXPECT_TRUE(pump.ReloadsShellByShell());
    // Six shells, the first loaded at once: five waits of 0.6 s.
    EXPECT_FLOAT_EQ(pump.FullReloadSeconds(), 3.0f);
    // The store quotes the whole reload of a shell-by-shell gun, not the time of a single shell.
    EXPECT_FLOAT_EQ(pump.store.baseReloadTime, 3.0f);
}

// Values come in layers: a weapon's own entry wins over its class preset, and the preset wins over
// the built-in default. A change to a preset thus reaches every weapon of that class that does not
// set the field itself.
TEST_F(AuthoredGunTable, PresetsApplyUnderEachWeaponsOwnValues) {
    const GunData& strikeOne = *table.Gun(2);
    EXPECT_EQ(strikeOne.bulletsPerClip, 30);
    EXPECT_TRUE(strikeOne.spawnShell);
    EXPECT_TRUE(strikeOne.useRecoilIncrease);
    EXPECT_FLOAT_EQ(strikeOne.meleeAttackTime, 0.3f);  // the behaviour's default
    const GunData& dmr = *table.Gun(5);
    EXPECT_TRUE(dmr.semiAuto);
    EXPECT_FALSE(dmr.useRecoilIncrease);  // the gun's own value over its class's
}

// One broken value per row: the file is refused, and the message names the weapon and the field.
struct BadValue {
    const char* what;
    std::function<void(json&)> spoil;
    // Matched as a substring, so a row may give only the part of the message it cares about.
    const char* expected;
};

class BadGunFile : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadGunFile, IsRefusedNamingTheWeaponAndTheField) {
    json document = AuthoredDocument();
    GetParam().spoil(document);
    GunTable table;
    std::string error;
    EXPECT_FALSE(GunTable::Parse(document.dump(), table, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // A refused file must leave no half-filled table behind, even when only one late entry is
    // wrong.
    EXPECT_TRUE(table.All().empty());
}

// The rows lean on the authored data: "missing gun" erases by list position 17 and expects index
// 17 to be reported, so the list must be in index order up to there. When an index is used twice,
// the message names the entry that took the number second in the list. A bad preset is reported
// through a weapon that uses it, here weapon 2.
const BadValue kBadValues[] = {
    {"text for a number", [](json& d) { Weapon(d, 3)["fireRate"] = "fast"; },
     "weapon 3 (\"Hornet SMG\"), field \"fireRate\": must be a number"},
    {"fraction for a count", [](json& d) { Weapon(d, 4)["bulletsPerClip"] = 30.5; },
     "weapon 4 (\"Ridgeback AR\"), field \"bulletsPerClip\": must be a whole number"},
    {"unknown field", [](json& d) { Weapon(d, 6)["fireRat"] = 0.1; },
     "weapon 6 (\"Tundra AR\"): unknown field \"fireRat\""},
    {"slow gun on the audio clock", [](json& d) { Weapon(d, 5)["fireRate"] = 0.2; },
     "weapon 5 (\"Bulwark DMR\"), field \"fireRate\": 0.2 is below 0.3"},
    {"fast gun on the game clock", [](json& d) { Weapon(d, 3)["fireRate"] = 0.3; },
     "field \"fireRate\": 0.3 is not below 0.3"},
    {"store mirror drifted", [](json& d) { Weapon(d, 7)["store"]["_baseDamage"] = 99; },
     "weapon 7 (\"Sparrow Carbine\"), field \"_baseDamage\": 99 differs from damage 25"},
    {"damage bar overflows", [](json& d) { Weapon(d, 22)["store"]["_baseDamage"] = 120; },
     "field \"_baseDamage\": 120 is outside 0..100"},
    {"range bar overflows", [](json& d) { Weapon(d, 19)["store"]["_maxRange"] = 140; },
     "field \"_maxRange\""},
    {"gun 2 renamed",
     [](json& d) {
         // Both names change together so that they still agree, and the refusal is about the fixed
         // name of gun 2.
         Weapon(d, 2)["name"] = "Strike-Two";
         Weapon(d, 2)["store"]["_name"] = "Strike-Two";
     },
     "weapon 2 (\"Strike-Two\"), field \"name\": gun 2 is \"Strike-One\""},
    {"one-pellet shotgun", [](json& d) { Weapon(d, 8)["projectileCount"] = 1; },
     "weapon 8 (\"Mauler 12\"), field \"projectileCount\": a shotgun fires several pellets"},
    {"coming soon on sale", [](json& d) { Weapon(d, 11)["store"]["isComingSoon"] = true; },
     "weapon 11 (\"Anvil LMG\"), field \"isComingSoon\""},
    {"store field missing", [](json& d) { Weapon(d, 12)["store"].erase("OfferIndex"); },
     "weapon 12 (\"Lancer Burst\"), store: field \"OfferIndex\" is missing"},
    {"unknown rarity", [](json& d) { Weapon(d, 14)["store"]["Class"] = "legendary"; }, "field \"Class\""},
    {"colour of three",
     [](json& d) {
         Weapon(d, 15)["store"]["ClassColor"] = json::array({1, 1, 1});
     },
     "field \"ClassColor\": must be a list of 4 numbers"},
    {"sniper in the assault list", [](json& d) { Weapon(d, 9)["class"] = "sniper"; },
     "weapon 9 (\"Wasp Mk2\")"},
    {"reload step beyond the clip", [](json& d) { Weapon(d, 10)["bulletsToReload"] = 21; },
     "field \"bulletsToReload\": more than the clip"},
    {"missing gun", [](json& d) { d["weapons"].erase(d["weapons"].begin() + 17); }, "weapon 17 is missing"},
    {"index used twice", [](json& d) { Weapon(d, 28)["index"] = 25; },
     "weapon 25 (\"Machete\"): the index is used twice"},
    {"bad preset value", [](json& d) { d["classes"]["rifle"]["kickUp"] = -1; },
     "weapon 2 (\"Strike-One\") through class \"rifle\", field \"kickUp\": -1 is outside 0..20"},
    {"unknown class", [](json& d) { Weapon(d, 25)["class"] = "axe"; },
     "weapon 25 (\"Combat Knife\"), field \"class\""},
    {"grenade without a pool", [](json& d) { Weapon(d, 29)["projectilePoolIndex"] = 0; },
     "weapon 29 (\"Frag Grenade\"), field \"projectilePoolIndex\""},
    {"store on a weapon not on sale", [](json& d) { Weapon(d, 26)["store"] = Weapon(d, 2)["store"]; },
     "weapon 26 (\"Bastion MG\"), field \"store\""},
    {"not a number at all", [](json& d) { Weapon(d, 0)["damage"] = nullptr; },
     "field \"damage\": must be a whole number"},
};

INSTANTIATE_TEST_SUITE_P(Rows, BadGunFile, ::testing::ValuesIn(kBadValues));

TEST(GunFile, TheGamesTableIsReadFromTheAuthoredDataFolder) {
    const GunTable& game = GunTable::Game();
    ASSERT_EQ(game.All().size(), 30u);
    EXPECT_EQ(game.Gun(2)->name, "Strike-One");
    // Comparing addresses shows that repeated calls hand out one shared table rather than loading
    // a new one.
    EXPECT_EQ(&GunTable::Game(), &game);
}

TEST(GunFile, NonJsonAndMissingFilesAreRefused) {
    GunTable table;
    std::string error;
    EXPECT_FALSE(GunTable::Parse("{\"weapons\": [", table, error));
    EXPECT_FALSE(error.empty());
    // This is valid JSON with the wrong top level, so it gets past the parser and must be caught
    // by the check for an object.
    EXPECT_FALSE(GunTable::Parse("[]", table, error));
    EXPECT_NE(error.find("must hold an object"), std::string::npos);
    EXPECT_FALSE(GunTable::Load("/nonexistent/guns.json", table, error));
}

}  // namespace

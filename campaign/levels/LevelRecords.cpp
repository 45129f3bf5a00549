/*
 * Reads the objective records of the three campaign modes from JSON into parallel lists, in which
 * entry 0 is level 1. LoadFolder reads one file per mode and hands its text to Parse, which checks
 * the outer shape and the number of levels, then has ReadLevel read each level and put it through
 * LevelRecordRules. A problem text travels back up and gains the level and the file name on the
 * way. Loading is all or nothing: a single bad level leaves the whole set empty. Authored keeps
 * one loaded set for the whole program.
 */
#include "campaign/levels/LevelRecords.h"

#include <array>
#include <cmath>

#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LevelRecordRules.h"
#include "menu/LevelSelectionNew.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"

using nlohmann::json;

namespace {
// A name's position is cast to LevelConidtions, so the order must follow that enum; a new
// statistic needs its name at the same position.
constexpr std::array<const char*, AssaultLevels::totalCount> kConditionNames = {
    "isHeadShot",   "isMinHealth",   "isBarrelExplosion", "isMinKills", "isGrenadeKill", "isMinBullets",
    "isSniperKill", "isCollectDrop", "isDestroyChopper",  "isAccuracy", "isObjective",   "isTime"};
// These two lists are also cast by position, to the start states and bullet reactions of
// SniperLevels, so reordering them would change what existing files mean.
constexpr std::array kStartNames = {"isStatic", "isWalking", "isSitting", "isDelayedRetaliate", "isRunning"};
constexpr std::array kReactionNames = {"alert", "retaliate", "run", "none"};
constexpr float kMaxRetaliateDelay = 30.0f;
constexpr std::size_t kMaxGuns = 25;

template <std::size_t N>
bool IndexOfName(const json& value, const std::array<const char*, N>& names, int& out) {
    // The type is tested first because get_ref throws when the value is not a string. When no name
    // matches, out is left as it was.
    if (!value.is_string()) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (value.get_ref<const std::string&>() == names[i]) {
            out = static_cast<int>(i);
            return true;
        }
    return false;
}

// Refuses keys outside `allowed`, so a misspelt field is an error rather than a silent default.
bool OnlyKeys(const json& object, std::initializer_list<const char*> allowed, std::string& problem) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || key == name;
        // The comma sets the message and then returns false in one statement, a form the readers
        // below use throughout.
        if (!known) return problem = "unknown field \"" + key + "\"", false;
    }
    return true;
}

bool ReadFloat(const json& object, const char* key, float& out, std::string& problem) {
    // The key must be known to exist before it is looked up: operator[] on a const json object has
    // no defined result for a missing key.
    if (!object.contains(key) || !object[key].is_number())
        return problem = std::string(key) + " must be a number", false;
    const double value = object[key].get<double>();
    // Tested while still a double, so an oversized number is refused before it is narrowed to
    // float.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return problem = std::string(key) + " is out of range", false;
    out = static_cast<float>(value);
    return true;
}

bool ReadObjective(const json& item, AssaultLevels::ConditionContainer& out, std::string& problem) {
    if (!item.is_object()) return problem = "an objective must be an object", false;
    if (!OnlyKeys(item, {"condition", "value", "multipliyer", "isSmaller"}, problem)) return false;
    int condition = 0;
    // All four fields of an objective are required, so the defaults in ConditionContainer never
    // stand in for something the author left out.
    if (!item.contains("condition") || !IndexOfName(item["condition"], kConditionNames, condition))
        return problem = "condition must name a statistic (isHeadShot ... isTime)", false;
    out.condition = static_cast<AssaultLevels::LevelConidtions>(condition);
    if (!ReadFloat(item, "value", out.value, problem) ||
        !ReadFloat(item, "multipliyer", out.multipliyer, problem))
        return false;
    if (!item.contains("isSmaller") || !item["isSmaller"].is_boolean())
        return problem = "isSmaller must be true or false", false;
    out.isSmaller = item["isSmaller"].get<bool>();
    return true;
}

bool ReadRecord(const json& item, AssaultLevels& out, std::string& problem) {
    if (!item.contains("minKills") || !item["minKills"].is_number_integer())
        return problem = "minKills must be a whole number", false;
    const auto kills = item["minKills"].get<long long>();
    // A count that is out of range becomes -1 instead of being cut down to an int that might look
    // valid. LevelRecordRules::Check then refuses it, since a quota starts at 1.
    out.minKills = kills < 0 || kills > 100000 ? -1 : static_cast<int>(kills);
    // A missing list turns into a null value, which fails the array test below and gets the same
    // message as a list of the wrong type.
    const json& conditions = item.contains("conditions") ? item["conditions"] : json();
    // This is just a cap on the work done here; the exact number of objectives is checked later by
    // LevelRecordRules::Check.
    if (!conditions.is_array() || conditions.size() > AssaultLevels::totalCount)
        return problem = "conditions must be a list of objectives", false;
    for (const auto& objective : conditions) {
        // The entry is added first and filled in place. A failure can leave it half read, which
        // does no harm because Parse clears the lists when it fails.
        out.Conditions.emplace_back();
        if (!ReadObjective(objective, out.Conditions.back(), problem)) return false;
    }
    if (item.contains("guns")) {
        const json& guns = item["guns"];
        if (!guns.is_array() || guns.size() > kMaxGuns)
            return problem = "guns must be a list of gun indices", false;
        for (const auto& gun : guns) {
            if (!gun.is_number_integer()) return problem = "gun indices are whole numbers", false;
            const auto index = gun.get<long long>();
            // As with the quota, an index out of range becomes -1, which LevelRecordRules::Check
            // refuses with its own message.
            out.GunsIndexes.push_back(index < 0 || index > 24 ? -1 : static_cast<int>(index));
        }
    }
    return true;
}

bool ReadStart(const json& item, SniperLevels& out, std::string& problem) {
    int start = 0, first = 0, second = 0;
    if (!item.contains("start") || !IndexOfName(item["start"], kStartNames, start))
        return problem = "start must be isStatic, isWalking, isSitting, isDelayedRetaliate or isRunning",
               false;
    if (!item.contains("firstBullet") || !IndexOfName(item["firstBullet"], kReactionNames, first) ||
        !item.contains("secondBullet") || !IndexOfName(item["secondBullet"], kReactionNames, second))
        return problem = "firstBullet and secondBullet must be alert, retaliate, run or none", false;
    // The delay is required whatever the start state is, even for a soldier whose reactions are
    // both none.
    if (!ReadFloat(item, "retaliateDelay", out.retaliateDelay, problem)) return false;
    if (out.retaliateDelay < 0.0f || out.retaliateDelay > kMaxRetaliateDelay)
        return problem = "retaliateDelay must be 0 to 30 seconds", false;
    out.start = static_cast<SniperLevels::StartStates>(start);
    out.firstBullet = static_cast<SniperLevels::BulletReactions>(first);
    out.secondBullet = static_cast<SniperLevels::BulletReactions>(second);
    return true;
}

bool ReadFlag(const json& item, const char* key, bool& out, std::string& problem) {
    // A flag left out keeps the caller's value, false in a fresh LevelMarks. Leaving one out is
    // still caught where it matters: Assault level 3 without "secretCrate" is refused by
    // CheckMarks.
    if (!item.contains(key)) return true;
    if (!item[key].is_boolean()) return problem = std::string(key) + " must be true or false", false;
    out = item[key].get<bool>();
    return true;
}

bool ReadMarks(const json& item, LevelMarks& out, std::string& problem) {
    if (!ReadFlag(item, "helicopter", out.helicopter, problem) ||
        !ReadFlag(item, "secretCrate", out.secretCrate, problem) ||
        !ReadFlag(item, "luckyBox", out.luckyBox, problem) ||
        !ReadFlag(item, "startGun", out.startGun, problem))
        return false;
    if (!item.contains("timeLimit")) return true;
    if (!item["timeLimit"].is_number_integer()) return problem = "timeLimit must be whole seconds", false;
    const auto seconds = item["timeLimit"].get<long long>();
    // No level has a limit of -1, so CheckMarks refuses a value that was out of range.
    out.timeLimit = seconds < 0 || seconds > 100000 ? -1 : static_cast<int>(seconds);
    return true;
}

bool ReadLevel(const json& item, int mode, int number, AssaultLevels& record,
               std::vector<SniperLevels>* starts, LevelMarks& marks, std::string& problem) {
    if (!item.is_object()) return problem = "a level must be an object", false;
    const bool sniper = mode == LevelSelectionNew::SNIPER;
    // Sniper levels take the behaviour fields but no helicopter, crate or timer; the other modes
    // are the other way round. Cover accepts those three keys, though CheckMarks lets them say
    // nothing but false or 0.
    if (!(sniper ? OnlyKeys(item,
                            {"level", "minKills", "conditions", "guns", "start", "firstBullet",
                             "secondBullet", "retaliateDelay", "luckyBox", "startGun"},
                            problem)
                 : OnlyKeys(item,
                            {"level", "minKills", "conditions", "guns", "helicopter", "secretCrate",
                             "timeLimit", "luckyBox", "startGun"},
                            problem)))
        return false;
    // The number has to match the place in the list, so a level that is swapped, repeated or left
    // out is reported at the first place where the count goes wrong.
    if (!item.contains("level") || !item["level"].is_number_integer() ||
        item["level"].get<long long>() != number)
        return problem = "levels are numbered from 1 in order (expected " + std::to_string(number) + ")",
               false;
    if (!ReadRecord(item, record, problem) || !ReadMarks(item, marks, problem)) return false;
    if (sniper) {
        // Parse has already refused a Sniper file without a starts list, so the pointer is set
        // here. One entry per level keeps this list in step with the records.
        starts->emplace_back();
        if (!ReadStart(item, starts->back(), problem)) return false;
    }
    // The rules run after all fields are read because they compare them with each other, such as
    // an objective's target with the quota. An empty text from both means the level is accepted.
    problem = LevelRecordRules::Check(mode, number, record);
    if (problem.empty()) problem = LevelRecordRules::CheckMarks(mode, number, marks);
    return problem.empty();
}
}  // namespace

const std::vector<AssaultLevels>* LevelRecordSet::ForMode(int mode) const {
    // The pointer leads into this set, so it is valid no longer than the set itself.
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return &assault;
        case LevelSelectionNew::SNIPER:
            return &sniper;
        case LevelSelectionNew::COVERSTRIKE:
            return &cover;
        default:
            return nullptr;
    }
}

std::string LevelRecords::FileName(int mode) {
    // Gives assault.json, sniper.json and cover.json; the names in CampaignMode are therefore also
    // file names.
    return std::string(CampaignMode::Name(mode)) + ".json";
}

bool LevelRecords::Parse(std::string_view fileName, std::string_view text, int mode,
                         std::vector<AssaultLevels>& levels, std::vector<SniperLevels>* starts,
                         std::string& error, std::vector<LevelMarks>* marks) {
    // The lists are emptied before any check, so results of an earlier call never mix with the new
    // ones.
    levels.clear();
    if (starts) starts->clear();
    if (marks) marks->clear();
    // Every failure in Parse leaves through here, so a false result comes with empty lists and a
    // message that starts with the file name.
    auto fail = [&](const std::string& problem) {
        error = std::string(fileName) + ": " + problem;
        levels.clear();
        if (starts) starts->clear();
        if (marks) marks->clear();
        return false;
    };
    if (!CampaignMode::IsCampaign(mode)) return fail("not a campaign mode");
    if (mode == LevelSelectionNew::SNIPER && !starts)
        return fail("the Sniper file needs its behaviour records");
    std::string problem;
    const json document = BoundedJson::Parse(text, problem);
    if (!problem.empty()) return fail(problem);
    // OnlyKeys may leave a text in problem, naming the unknown field; if problem is still empty,
    // the shape itself was wrong and the general message is used.
    if (!document.is_object() || !OnlyKeys(document, {"levels"}, problem) || !document.contains("levels") ||
        !document["levels"].is_array())
        return fail(problem.empty() ? "the file is an object with a list \"levels\"" : problem);
    const json& list = document["levels"];
    // Records are counted by layout, not by level: the Assault file holds 30 entries, not 5000.
    const int expected = CampaignMode::LayoutCount(mode);
    if (static_cast<int>(list.size()) != expected)
        return fail("it holds " + std::to_string(list.size()) + " levels, the mode has " +
                    std::to_string(expected));
    levels.reserve(list.size());
    for (int i = 0; i < expected; ++i) {
        levels.emplace_back();
        LevelMarks levelMarks;
        if (!ReadLevel(list[i], mode, i + 1, levels.back(), starts, levelMarks, problem))
            return fail("level " + std::to_string(i + 1) + ": " + problem);
        if (marks) marks->push_back(levelMarks);
    }
    return true;
}

bool LevelRecords::LoadFolder(const std::string& folder, LevelRecordSet& out, std::string& error) {
    // The set is emptied here and again on each failure, so modes that loaded before a bad file
    // are dropped as well.
    out = {};
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE}) {
        const std::string path = folder + "/" + FileName(mode);
        std::string text;
        if (!BoundedFile::ReadExisting(path, text, error)) {
            // The path is added here because the read error is passed on as it came; Parse is
            // given the path as its file name and adds it by itself.
            error = path + ": " + error;
            out = {};
            return false;
        }
        auto& levels = mode == LevelSelectionNew::ASSAULT  ? out.assault
                       : mode == LevelSelectionNew::SNIPER ? out.sniper
                                                           : out.cover;
        auto& marks = mode == LevelSelectionNew::ASSAULT  ? out.assaultMarks
                      : mode == LevelSelectionNew::SNIPER ? out.sniperMarks
                                                          : out.coverMarks;
        if (!Parse(path, text, mode, levels, mode == LevelSelectionNew::SNIPER ? &out.sniperStarts : nullptr,
                   error, &marks)) {
            out = {};
            return false;
        }
    }
    return true;
}

const LevelRecordSet& LevelRecords::Authored() {
    // Loaded on the first call and kept until the program ends, so the reference can be held. A
    // failed load is kept too: it is logged once, callers get empty lists, and the files are not
    // tried again.
    static const LevelRecordSet records = [] {
        LevelRecordSet set;
        std::string error;
        if (!LoadFolder(Paths::AuthoredDataDir() + "/levels/records", set, error))
            Debug::LogError("level records not loaded: " + error);
        return set;
    }();
    return records;
}

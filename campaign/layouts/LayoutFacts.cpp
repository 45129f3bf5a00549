/*
 * Reads what a level's record says about a layout: kill quota, conditions, flags, time limit and
 * soldiers' orders. Read opens the mode's JSON file, finds the entry for the layout and fills the
 * facts field by field. An unusable file, record, quota or timer ends the reading with a message
 * in problem, while the looser fields fall back quietly.
 */
#include "campaign/layouts/LayoutFacts.h"

#include <nlohmann/json.hpp>

#include "campaign/layouts/LayoutFile.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"

namespace {

using Json = nlohmann::json;
using Reaction = CombatAI::SniperOrders::Reaction;

constexpr int kRecordsDepth = 6;

// A key that is missing, is not a string or holds an unknown name gives none, so a misspelt
// reaction is not reported.
Reaction ReactionOf(const Json& level, const char* key) {
    const auto it = level.find(key);
    if (it == level.end() || !it->is_string()) return Reaction::none;
    const std::string& name = it->get_ref<const std::string&>();
    if (name == "run") return Reaction::run;
    if (name == "retaliate") return Reaction::retaliate;
    if (name == "alert") return Reaction::alert;
    return Reaction::none;
}

void ReadOrders(const Json& level, CombatAI::SniperOrders& orders) {
    const auto start = level.find("start");
    if (start != level.end() && start->is_string()) {
        const std::string& s = start->get_ref<const std::string&>();
        // One string is compared with five names, so at most one flag ends up true, and an unknown
        // string clears all five. Without a start string the flags keep their defaults.
        orders.isStatic = s == "isStatic";
        orders.isWalking = s == "isWalking";
        orders.isRunning = s == "isRunning";
        orders.isSitting = s == "isSitting";
        orders.isDelayedRetaliate = s == "isDelayedRetaliate";
    }
    orders.firstBullet = ReactionOf(level, "firstBullet");
    orders.secondBullet = ReactionOf(level, "secondBullet");
    const auto delay = level.find("retaliateDelay");
    if (delay != level.end() && delay->is_number()) orders.retaliateDelay = delay->get<float>();
}

bool Flag(const Json& level, const char* key) {
    const auto it = level.find(key);
    return it != level.end() && it->is_boolean() && it->get<bool>();
}

// Returns a pointer into doc, so doc must outlive its use. If two records carry the same number,
// the first one wins.
const Json* FindLevel(const Json& doc, int layout) {
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) return nullptr;
    for (const Json& level : doc["levels"])
        if (level.is_object() && level.contains("level") && level["level"].is_number_integer() &&
            level["level"].get<long long>() == layout)
            return &level;
    return nullptr;
}

}  // namespace

// Callers must look at known before relying on the result: it is set only at the very end, and an
// early return can hand back facts that are partly filled. A bad timer, for example, comes after
// the quota and conditions have been stored.
LayoutFacts LayoutFacts::Read(const std::string& recordsDir, int mode, int layout, std::string& problem) {
    LayoutFacts facts;
    const std::string path = recordsDir + "/" + std::string(LayoutFile::ModeName(mode)) + ".json";
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, problem)) return facts;
    const Json doc = BoundedJson::Parse(text, problem, kRecordsDepth);
    if (doc.is_discarded()) {
        problem = path + ": " + problem;
        return facts;
    }
    const Json* level = FindLevel(doc, layout);
    if (!level) {
        problem = path + ": no record for layout " + std::to_string(layout);
        return facts;
    }
    const auto quota = level->find("minKills");
    if (quota == level->end() || !quota->is_number_integer()) {
        problem = path + ": layout " + std::to_string(layout) + " has no whole kill quota";
        return facts;
    }
    facts.killQuota = quota->get<int>();
    if (const auto conditions = level->find("conditions");
        conditions != level->end() && conditions->is_array()) {
        for (const Json& c : *conditions) {
            if (!c.is_object() || !c.contains("condition") || !c["condition"].is_string()) continue;
            const std::string& name = c["condition"].get_ref<const std::string&>();
            // Or-ing keeps a match from an earlier condition when later ones differ.
            facts.asksForSecretCrate |= name == "isCollectDrop";
            facts.asksForHelicopter |= name == "isDestroyChopper";
        }
    }
    facts.helicopter = Flag(*level, "helicopter");
    facts.secretCrate = Flag(*level, "secretCrate");
    if (const auto timer = level->find("timeLimit"); timer != level->end()) {
        // Both ends are allowed, so 0 and 3600 pass, while -1, 3601 and 12.5 are refused. A record
        // without the key keeps the default.
        if (!timer->is_number_integer() || timer->get<long long>() < 0 || timer->get<long long>() > 3600) {
            problem = path + ": layout " + std::to_string(layout) + " has a timer that is not 0 to 3600 s";
            return facts;
        }
        facts.timeLimit = timer->get<int>();
    }
    ReadOrders(*level, facts.orders);
    facts.known = true;
    return facts;
}

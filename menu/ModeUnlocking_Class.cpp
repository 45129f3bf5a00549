/*
 * Turns remote text into five flags, checking the size before any parsing, then the JSON, then
 * each field on its own.
 */
#include "menu/ModeUnlocking_Class.h"

#include "platform/app/BoundedJson.h"

namespace {
// The record is one flat object.
constexpr int kMaxDepth = 2;

// An absent field keeps its default and counts as success; a value of another type, such as 1 or
// "true", adds a complaint.
bool ReadField(const nlohmann::json& record, const char* name, bool& field, std::string& problem) {
    const auto found = record.find(name);
    if (found == record.end()) return true;
    if (found->is_boolean()) {
        field = found->get<bool>();
        return true;
    }
    problem += std::string(problem.empty() ? "" : "; ") + name + " is not true or false";
    return false;
}
}  // namespace

bool ModeUnlocking_Class::Parse(std::string_view text, ModeUnlocking_Class& out, std::string& problem) {
    out = {};
    problem.clear();
    if (text.size() > kMaxText) {
        problem = "longer than " + std::to_string(kMaxText) + " characters";
        return false;
    }
    const nlohmann::json record = BoundedJson::Parse(text, problem, kMaxDepth);
    if (!problem.empty()) return false;
    if (!record.is_object()) {
        problem = "not an object";
        return false;
    }
    // The results are ignored because one bad field does not reject the record: Parse still
    // returns true, and only `problem` tells of it.
    ReadField(record, "Sniper", out.Sniper, problem);
    ReadField(record, "CoverStrike", out.CoverStrike, problem);
    ReadField(record, "TeamDeathMatch", out.TeamDeathMatch, problem);
    ReadField(record, "FreeForAll", out.FreeForAll, problem);
    ReadField(record, "BattleRoyale", out.BattleRoyale, problem);
    return true;
}

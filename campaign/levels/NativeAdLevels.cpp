/*
 * Turns a remote JSON text into lists of level numbers per mode and answers whether a given level
 * is listed. Parsing is all or nothing: the first bad entry discards the whole record, and the
 * caller gets no value plus a reason. The decision takes that optional record as it comes, so a
 * failed parse simply means no.
 */
#include "campaign/levels/NativeAdLevels.h"

#include <algorithm>

#include "menu/LevelSelectionNew.h"
#include "platform/app/BoundedJson.h"

namespace {
constexpr std::size_t kMaxListed = 10000;

// Appends the list under `key` to `out`. Entries before a bad one stay in `out` on failure, so the
// caller has to discard the result. The failing returns use the comma operator: `problem` is set
// first, then false is returned.
bool ReadList(const nlohmann::json& document, const char* key, std::vector<int>& out, std::string& problem) {
    if (!document.contains(key)) return true;
    const nlohmann::json& list = document[key];
    if (!list.is_array() || list.size() > kMaxListed)
        return problem = std::string(key) + " must be a list", false;
    for (const auto& level : list) {
        if (!level.is_number_integer()) return problem = std::string(key) + " must list whole numbers", false;
        // Read as a wide integer so the range test comes before the narrowing to int: 3000000000
        // is refused, not wrapped.
        const auto value = level.get<long long>();
        if (value < 0 || value > 1000000)
            return problem = std::string(key) + " lists a level out of range", false;
        out.push_back(static_cast<int>(value));
    }
    return true;
}
}  // namespace

std::optional<NativeLevels> NativeLevels::Parse(std::string_view text, std::string& problem) {
    problem.clear();
    if (text.empty()) {
        problem = "[GetLevelsForNative] Remote config string is null or empty";
        return std::nullopt;
    }
    std::string why;
    const nlohmann::json document = BoundedJson::Parse(text, why, 3);
    NativeLevels levels;
    // Each later check runs only while `why` is empty, so the first failure keeps its message.
    if (why.empty() && !document.is_object()) why = "not an object";
    if (why.empty() && !(ReadList(document, "AssaultModeLevels", levels.AssaultModeLevels, why) &&
                         ReadList(document, "SniperModeLevels", levels.SniperModeLevels, why) &&
                         ReadList(document, "CoverStrikeLevels", levels.CoverStrikeLevels, why)))
        levels = {};
    if (!why.empty()) {
        problem = "[GetLevelsForNative] JSON Parse Error: " + why;
        return std::nullopt;
    }
    return levels;
}

bool NativeLevels::CanShowNativeFunc(const std::vector<int>& LvlNum, int currentLevel) {
    return std::ranges::find(LvlNum, currentLevel) != LvlNum.end();
}

bool NativeLevels::Decide(const std::optional<NativeLevels>& record, bool switchOn, int mode,
                          int currentLevel) {
    if (!switchOn || !record) return false;
    if (mode == LevelSelectionNew::ASSAULT) return CanShowNativeFunc(record->AssaultModeLevels, currentLevel);
    if (mode == LevelSelectionNew::SNIPER) return CanShowNativeFunc(record->SniperModeLevels, currentLevel);
    if (mode == LevelSelectionNew::COVERSTRIKE)
        return CanShowNativeFunc(record->CoverStrikeLevels, currentLevel);
    return false;
}

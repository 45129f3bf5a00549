/*
 * Turns the player's level count, the difficulty and a remotely tuned number into the damage of
 * one bullet. ReadInputs gathers the three values, and ForMode applies the rule of the game mode
 * to them without touching the store. The remote value is cached once its fetch is done, and Reset
 * clears that cache.
 */
#include "ai/guns/BulletDamage.h"

#include <algorithm>
#include <optional>

#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"

namespace CombatAI {

namespace {
constexpr float kDifficultyCeiling = 70.0f;
constexpr float kSmallestDivisor = 1.0f;
constexpr std::int64_t kMostRemoteBonus = 30;
constexpr int kLevelsPerDamagePoint = 5;
constexpr float kOpenMatchBase = 5.0f;
constexpr float kTeamMatchBase = 4.0f;

// Empty means not cached yet, so that a fetched 0 still counts as a cached value.
std::optional<std::int64_t> cachedRemote;

std::int64_t RemoteDamage() {
    if (cachedRemote) return *cachedRemote;
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) return 0;
    std::int64_t value = 0;
    remote->GetRemoteConfig(RemoteConfig_Key_Enum::Bullet_Damage_Difficulty, RemoteConfig_Type::Long, value);
    if (remote->IsRemoteValueFetched()) cachedRemote = value;
    return value;
}

float LevelShare(int levelCount) {
    // Whole-number division: levels 0 to 4 give 0, level 23 gives 4.
    return float(std::max(levelCount, 0) / kLevelsPerDamagePoint);
}

// The comma expression runs Register while statics are initialised; the bool is only there to hold
// a result.
const bool registered = (StaticReset::Register("CombatAI::BulletDamage", BulletDamage::Reset), true);
}  // namespace

void BulletDamage::Reset() {
    cachedRemote.reset();
}

BulletDamageInputs BulletDamage::ReadInputs() {
    BulletDamageInputs in;
    in.levelCount = PlayerPrefs::GetInt("LevelCount");
    in.difficulty = PlayerPrefs::GetFloat(MenuKeys::Difficulty);
    in.remoteDamage = RemoteDamage();
    return in;
}

float BulletDamage::Assault(const BulletDamageInputs& in) {
    // With level 40, difficulty 50 and remote value 10 the damage is 40 / 20 + 10 = 12. A remote
    // value of 50 would count as 30.
    const float divisor = std::max(kDifficultyCeiling - in.difficulty, kSmallestDivisor);
    const std::int64_t bonus = in.remoteDamage <= 0 ? 1 : std::min(in.remoteDamage, kMostRemoteBonus);
    return float(in.levelCount) / divisor + float(bonus);
}

float BulletDamage::ForMode(int mode, float templateDamage, const BulletDamageInputs& in) {
    switch (mode) {
        case LevelSelectionNew::FREEFORALL:
        case LevelSelectionNew::BR:
            return LevelShare(in.levelCount) + kOpenMatchBase;
        case LevelSelectionNew::MULTIPLAYER:
            return LevelShare(in.levelCount) + kTeamMatchBase;
        case LevelSelectionNew::ASSAULT:
            return Assault(in);
        case LevelSelectionNew::SNIPER:
            return templateDamage * templateDamage;
        default:
            return templateDamage;
    }
}

}  // namespace CombatAI

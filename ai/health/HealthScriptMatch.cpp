#include <string>

#include "ai/HealthScript.h"
#include "ai/core/AIHooks.h"
#include "botmatch/KillFeed.h"
#include "botmatch/MultiPlayerManager.h"
#include "botmatch/PlayZone.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
// The kill feed's gun pictures for the player's kills and for the zone.
constexpr int kPlayerRifleGun = 1;
constexpr int kPlayerSniperGun = 2;
constexpr int kZoneGun = 3;
// "selectedWeaponIndex" above this is a sniper rifle in the feed.
constexpr int kLastFeedRifle = 5;
// The zone's centre and its units: the bots' safe radius is ZoneRadius × 0.0087 metres.
constexpr float kZoneCentreX = -56.0f;
constexpr float kZoneCentreZ = -66.0f;
constexpr float kZoneMetres = 0.0087f;
constexpr float kZoneFull = 25000.0f;
constexpr float kZoneTickDamage = 5.0f;

bool TeamMatch() {
    return LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER;
}
}  // namespace

void HealthScript::CreditPlayerKill() {
    if (!once) return;
    once = false;
    MultiPlayerManager& match = *MultiPlayerManager::Instance;
    match.team1Kills += 1;
    FPSPlayer::kill += 1;
    FPSPlayer::score += 2;
    KillFeed feed;
    feed.Killer = FPSPlayer::playerName;
    feed.Killed = nameEnemies;
    feed.GunID =
        PlayerPrefs::GetInt("selectedWeaponIndex") > kLastFeedRifle ? kPlayerSniperGun : kPlayerRifleGun;
    match.SetKillFeed(feed);
    death += 1;
    match.OnEnemyKilled(teamID, statIndex, nameEnemies, score, kills, death);
    if (TeamMatch()) {
        match.UpdateStatsWindow(1, 0, FPSPlayer::playerName, FPSPlayer::kill, FPSPlayer::death,
                                FPSPlayer::score);
        return;
    }
    AIHooks::Call(AIHooks::markerForceDelay);
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::BR && match.BRKillsText)
        match.BRKillsText->SetText(std::to_string(FPSPlayer::kill));
    match.UpdateCurrenTop(0, 0, FPSPlayer::playerName, FPSPlayer::score, FPSPlayer::kill, FPSPlayer::death);
}

// The kill goes to the shooter's own record (while it still lives); the victim keeps its numbers.
void HealthScript::CreditBotKill(HealthScript* shooter, int teamID1, int statIndex1,
                                 const std::string& nameEnemies1, int kills1, int death1, int score1,
                                 int gunID1) {
    MultiPlayerManager& match = *MultiPlayerManager::Instance;
    (teamID1 == 1 ? match.team1Kills : match.team2Kills) += 1;
    once = false;
    if (shooter) {
        shooter->kills += 1;
        shooter->score += 2;
    }
    KillFeed feed;
    feed.Killer = nameEnemies1;
    feed.Killed = nameEnemies;
    feed.GunID = gunID1;
    match.SetKillFeed(feed);
    death += 1;
    match.OnEnemyKilled(teamID, statIndex, nameEnemies, score, kills, death);
    if (TeamMatch()) {
        if (shooter)
            match.UpdateStatsWindow(shooter->teamID, shooter->statIndex, shooter->nameEnemies, shooter->kills,
                                    shooter->death, shooter->score);
        else
            match.UpdateStatsWindow(teamID1, statIndex1, nameEnemies1, kills1 + 1, death1, score1 + 2);
    } else if (shooter) {
        match.UpdateCurrenTop(shooter->teamID, shooter->statIndex, shooter->nameEnemies, shooter->score,
                              shooter->kills, shooter->death);
    } else {
        match.UpdateCurrenTop(teamID1, statIndex1, nameEnemies1, score1 + 2, kills1 + 1, death1);
    }
}

// Outside the circle the zone hurts more the smaller it has become; its death is reported once, like
// any other, with no killer and the zone's picture.
void HealthScript::ZoneDamage() {
    if (dead) return;
    temp = transform().position().x - kZoneCentreX;
    temp1 = transform().position().z - kZoneCentreZ;
    temp3 = PlayZone::ZoneRadius * kZoneMetres;
    if (temp3 * temp3 >= temp * temp + temp1 * temp1) return;
    health -= kZoneTickDamage * (kZoneFull - PlayZone::ZoneRadius) / kZoneFull;
    if (health > 0.0f) return;
    MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    if (once && match) {
        once = false;
        KillFeed feed;
        feed.GunID = kZoneGun;
        feed.Killed = nameEnemies;
        match->SetKillFeed(feed);
        death += 1;
        match->OnEnemyKilled(teamID, statIndex, nameEnemies, score, kills, death);
    }
    DeathCheck();
}

}  // namespace CombatAI

/*
 * Holds the running state of a bot match and shows part of it on the HUD. Other code reaches it
 * through Instance, which Awake claims and OnDestroy releases, and reports kills, scores and
 * pickups by calling its methods. The HUD texts change only when UpdateText runs, and fpsPlayer
 * must be set before that or HealthPickUp is called.
 */
#include "botmatch/MultiPlayerManager.h"

#include <algorithm>

#include "menu/LevelSelectionNew.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Mathf.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"

Ref<MultiPlayerManager> MultiPlayerManager::Instance;

namespace {
// The constant exists for its initialiser: the comma expression calls Register during static
// initialisation and then yields true.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("MultiPlayerManager", [] { MultiPlayerManager::Instance = nullptr; }), true);
}  // namespace

// The first manager to wake keeps the role; a later one destroys its own object and leaves
// Instance alone.
void MultiPlayerManager::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

// The comparison matters when a duplicate is destroyed, as it must not clear the surviving
// manager's Instance.
void MultiPlayerManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MultiPlayerManager::UpdateText() {
    const FPSPlayer& player = *fpsPlayer;
    if (playerHealthFillImage)
        playerHealthFillImage->SetFillAmount(player.hitPoints / player.maximumHitPoints);
    // Halving turns 200 hit points into 100%, and the cast drops the fraction, so 175 shows as
    // 87%.
    if (playerHealthText)
        playerHealthText->SetText(std::to_string(static_cast<int>(player.hitPoints / 2.0f)) + "%");
    if (grenadeText) grenadeText->SetText(std::to_string(PlayerPrefs::GetInt("Grenade")));
    if (adrenalineText) adrenalineText->SetText(std::to_string(PlayerPrefs::GetInt("Injection")));
}

// The player's statics are stored and the scope is hidden even when there is no fpsPlayer; only
// the reactions that depend on the mode need one.
void MultiPlayerManager::OnPlayerKilled(int, const std::string& nameTarget, int score, int kill, int death) {
    FPSPlayer::playerName = nameTarget;
    FPSPlayer::kill = kill;
    FPSPlayer::score = score;
    FPSPlayer::death = death;
    HideScope();
    if (!fpsPlayer) return;
    // The respawn roads themselves (parachute, spawn points, the match's end) come with the matches.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::FREEFORALL) {
        fpsPlayer->StartBulletTime(1.0f);
    } else if (LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER) {
        fpsPlayer->invulnerable = true;
        fpsPlayer->hitPoints = 200.0f;
    }
}

void MultiPlayerManager::UpdateCurrenTop(int, int teamIndex, const std::string& nameTarget, int score,
                                         int kill, int death) {
    // StatRow takes score, death, kills, which is not the order of the parameters.
    const StatRow record{nameTarget, score, death, kill, teamIndex, true};
    // Used rows come before empty ones, so a competitor's existing row is found before a free one
    // and nobody is listed twice.
    auto slot = std::find_if(topFive.begin(), topFive.end(),
                             [&](const StatRow& row) { return !row.used || row.index == teamIndex; });
    if (slot != topFive.end()) {
        *slot = record;
    } else if (topFive.back().kills < kill) {
        // The table is full and sorted, so the last row has the fewest kills. A newcomer needs
        // strictly more: 4 against 4 stays out, 5 gets in.
        topFive.back() = record;
    }
    // Stable, so equal kill counts keep their order; empty rows stay at the end.
    std::stable_sort(topFive.begin(), topFive.end(), [](const StatRow& a, const StatRow& b) {
        if (a.used != b.used) return a.used;
        return a.kills > b.kills;
    });
}

// Reports before the match starts or with an index outside the table are dropped. A teamID other
// than 1 goes to the second team's table.
void MultiPlayerManager::UpdateStatsWindow(int teamID, int indexID, const std::string& nameTarget, int kill,
                                           int death, int score) {
    if (!matchStarted || indexID < 0 || indexID >= kTeamRows) return;
    auto& rows = teamID == 1 ? team1Stats : team2Stats;
    rows[indexID] = StatRow{nameTarget, score, death, kill, indexID, true};
}

void MultiPlayerManager::SetKillFeed(const KillFeed& feed) {
    killFeed.push_front(feed);
    // The newest line is at the front, so the oldest drops off the back; one line is added per
    // call, so removing one is enough.
    if (killFeed.size() > kKillFeedLines) killFeed.pop_back();
}

void MultiPlayerManager::OnEnemyKilled(int, int, const std::string&, int, int, int) {
    // Stops at zero, so surplus reports cannot make the count negative.
    if (enemiesRemaining > 0) enemiesRemaining -= 1;
}

void MultiPlayerManager::InstantiatePickAble(int, Transform*) {
    pickupsDropped += 1;
}

void MultiPlayerManager::ShowHeadShotText() {
    headShotTextsShown += 1;
}

void MultiPlayerManager::SetKillCam(const KillFeed& feed) {
    killCam = feed;
    killCamShown = true;
}

void MultiPlayerManager::ShowScope() {
    if (scopeOverlay) scopeOverlay->SetActive(true);
}

void MultiPlayerManager::HideScope() {
    if (scopeOverlay) scopeOverlay->SetActive(false);
}

void MultiPlayerManager::HealthPickUp() {
    FPSPlayer& player = *fpsPlayer;
    // The gain is capped at the maximum: with a maximum of 200, going from 190 gives 200, not 215.
    player.hitPoints = Mathf::Clamp(player.hitPoints + 25.0f, 0.0f, player.maximumHitPoints);
    UpdateText();
}

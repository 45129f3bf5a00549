#pragma once
#include <array>
#include <deque>
#include <string>

#include "botmatch/KillFeed.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FPSPlayer;
class Transform;

/// The bot-match manager of "MultiPlayer"; absent in every other scene, so its presence marks a bot
/// match. So far the members the player body reaches: the health HUD, the scope, the pickup button, the
/// top-five and statistics tables, the kill feed and kill cam, and the player's death report. Teams,
/// spawning, timers and the match's end fill it in.
class MultiPlayerManager : public Behaviour {
public:
    /// The manager of the running match; empty outside "MultiPlayer".
    static Ref<MultiPlayerManager> Instance;

    /// One row of the top-five table or of the statistics window.
    struct StatRow {
        std::string name;
        int score = 0;
        int deaths = 0;
        int kills = 0;
        int index = -1;
        bool used = false;
    };
    static constexpr int kTopRows = 5;
    static constexpr int kTeamRows = 8;
    static constexpr int kKillFeedLines = 6;

    /// The match's player.
    Ref<FPSPlayer> fpsPlayer;
    bool hasPlayerLanded = false;
    int enemiesRemaining = 0;
    /// Team kill counters; the player's own deaths count for team 2.
    int team1Kills = 0;
    int team2Kills = 0;
    int headShot = 0;
    /// Health bar fill and text, gadget counters of the match HUD.
    Ref<Image> playerHealthFillImage;
    Ref<Text> playerHealthText;
    Ref<Text> grenadeText;
    Ref<Text> adrenalineText;
    /// The scope overlay of the match HUD.
    Ref<GameObject> scopeOverlay;
    /// The pickup button group (child i: the icon of gun category i) and the pickup stood on.
    Ref<GameObject> MultiplayerPickupBtn;
    Ref<GameObject> PickupGun;
    /// The statistics window has been filled once (the match has started).
    bool matchStarted = false;

    /// The top five by kills, and the "TDM" statistics window's rows per team.
    std::array<StatRow, kTopRows> topFive{};
    std::array<StatRow, kTeamRows> team1Stats{};
    std::array<StatRow, kTeamRows> team2Stats{};
    /// Kill-feed lines, newest first; the kill cam's last record and whether it shows.
    std::deque<KillFeed> killFeed;
    KillFeed killCam;
    bool killCamShown = false;

    /// Health bar, health text and gadget counters from the player and the store.
    virtual void UpdateText();
    /// The player died: his statistics are taken back, the scope closes and he returns by mode.
    virtual void OnPlayerKilled(int teamNumber, const std::string& nameTarget, int score, int kill,
                                int death);
    /// Puts a record into the top five (its own row, a free row, or over a fifth with fewer kills).
    virtual void UpdateCurrenTop(int teamNumber, int teamIndex, const std::string& nameTarget, int score,
                                 int kill, int death);
    /// Writes a row of the "TDM" statistics window; nothing before the match has started.
    virtual void UpdateStatsWindow(int teamID, int indexID, const std::string& nameTarget, int kill,
                                   int death, int score);
    /// Adds a kill-feed line on top.
    virtual void SetKillFeed(const KillFeed& feed);
    /// Shows the kill cam for the killer of the record.
    virtual void SetKillCam(const KillFeed& feed);
    void ShowScope();
    void HideScope();
    /// The HUD's bullet counter: reserve and clip of the weapon in hand (the match HUD draws them).
    void UpdateBullets(int total, int leftinClip) {
        hudBulletsTotal = total;
        hudBulletsInClip = leftinClip;
    }
    int hudBulletsTotal = 0;
    int hudBulletsInClip = 0;
    /// A bot died: one fewer remains (bringing bots back comes with the match itself).
    virtual void OnEnemyKilled(int teamNumber, int teamIndex, const std::string& nameTarget, int score,
                               int kill, int death);
    /// Drops pickup `number` at `Pos` (a dead bot's gun); counted until the pickups come with the match.
    virtual void InstantiatePickAble(int number, Transform* Pos);
    int pickupsDropped = 0;
    /// The animated head-shot label; counted until the label comes with the match HUD.
    virtual void ShowHeadShotText();
    int headShotTextsShown = 0;
    /// The player's kill count in "BR".
    Ref<Text> BRKillsText;
    /// A health pack: +25, held to the player's maximum, and the HUD refreshed.
    void HealthPickUp();

    void Awake() override;
    void OnDestroy() override;
};

#pragma once
// A campaign level without its scene: a manager set up for one mode and level with a plain record, its
// player, the panels the road opens, and the level ends it reported.
#include <functional>
#include <vector>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "tests/support/TestWorld.h"

struct LevelFixture {
    TestWorld world;
    GameManager* manager = nullptr;
    FPSPlayer* player = nullptr;
    std::vector<GameManager::LevelOutcome> ended;
    int unlocks = 0;

    /// Three kills to win; objectives every win meets (210 experience, 52 gold, 17 secret points).
    static AssaultLevels PlainRecord(int kills = 3) {
        AssaultLevels record;
        record.minKills = kills;
        record.Conditions = {{AssaultLevels::isMinKills, float(kills), 1.0f, false},
                             {AssaultLevels::isObjective, 10.0f, 1.0f, false},
                             {AssaultLevels::isTime, 50.0f, 1.0f, false}};
        return record;
    }

    /// `beforeSetUp` runs in the fresh world before the manager wakes (to seed the store, start services).
    explicit LevelFixture(int mode = LevelSelectionNew::ASSAULT, int level = 1,
                          const AssaultLevels& record = PlainRecord(),
                          const std::function<void(TestWorld&)>& beforeSetUp = {}) {
        if (beforeSetUp) beforeSetUp(world);
        LevelSelectionNew::modeSelection = mode;
        PlayerPrefs::SetInt(mode == LevelSelectionNew::SNIPER        ? "sniperCurrentLevel"
                            : mode == LevelSelectionNew::COVERSTRIKE ? "CoverStrikeCurrentLevel"
                                                                     : "currentLevel",
                            level);
        GameManager::Hooks::levelEnded = [this](const GameManager::LevelOutcome& outcome) {
            ended.push_back(outcome);
        };
        GameManager::Hooks::unlockNextLevel = [this](GameManager&) { ++unlocks; };
        player = &GameObject::Create("FPS Player").AddComponent<FPSPlayer>();
        manager = &Create(record, level);
    }

    ~LevelFixture() { GameManager::Hooks::Reset(); }

    /// A manager the way "Game" makes one: woken with the level's records already in place.
    GameManager& Create(const AssaultLevels& record, int level) {
        auto& holder = GameObject::Create("GameManager");
        holder.SetActive(false);
        auto& made = holder.AddComponent<GameManager>();
        made.runsCampaignLevel = true;
        made.fpsPlayer = player;
        std::vector<AssaultLevels> records(static_cast<std::size_t>(std::max(level, 30)), record);
        made.assaultLevelObjectives = records;
        made.sniperLevelObjectives = records;
        made.coverStrikeLevelObjectives = records;
        made.levelCompletePanel = &Panel("LevelCompletePanel");
        made.levelFailPanel = &Panel("LevelFailPanel");
        made.LevelEndLuckyBoxPanel = &Panel("LevelEndLuckyBoxPanel");
        made.tripleKillAnim = &Panel("TripleKillBadge");
        made.MultipleReward = &Panel("MultipleReward", true);
        made.objectivesPerfectStars = &Panel("PerfectStars");
        made.restartButton = &Panel("RestartButton");
        holder.SetActive(true);
        return made;
    }

    static GameObject& Panel(const char* name, bool shown = false) {
        auto& panel = GameObject::Create(name);
        panel.SetActive(shown);
        return panel;
    }

    void Kill(int times) {
        for (int i = 0; i < times; ++i)
            manager->OnEnemyKilled();
    }
};

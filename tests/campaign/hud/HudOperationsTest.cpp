// What the player and weapon code ask of the campaign HUD: the bullet counter and its voice lines, the
// adrenaline shot, the cover call, the timed layouts' clock, the sniper scope and the panel switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/time/Time.h"
#include "tests/campaign/LevelFixture.h"

namespace {

Ref<Text> MakeText(const char* name) {
    return GameObject::Create(name).AddComponent<Text>();
}

// Searches what the null audio backend recorded as started. A voice line may be any clip of its
// group, so one match is enough. Callers clear the records first, or earlier sounds would count
// too.
bool Heard(const std::vector<AudioClipRef>& clips) {
    for (const auto& record : AudioSystem::Null()->Started())
        if (std::find(clips.begin(), clips.end(), record.voice.clip) != clips.end()) return true;
    return false;
}

// One call of UpdateBullets in a given mode, and whether the reload voice line must follow.
struct BulletCase {
    int mode;
    int total;
    int clip;
    bool reloadCall;
};

class BulletCounterTest : public ::testing::TestWithParam<BulletCase> {};

// The mark is met exactly, not from below: in ASSAULT a clip of 5 calls for a reload but a clip of
// 1 does not, while in SNIPER it is the other way round. With no reserve there is nothing to
// reload from, so 0/5 stays silent.
TEST_P(BulletCounterTest, ShowsReserveAndClipAndCallsForAReloadAtTheModesMark) {
    const BulletCase& c = GetParam();
    LevelFixture level(c.mode, 2);
    AudioManager& sound = AudioManager::Create();
    level.manager->hud.bulletsCount = MakeText("BulletsCount");
    AudioSystem::Null()->ClearRecords();
    level.manager->UpdateBullets(c.total, c.clip);
    EXPECT_EQ(level.manager->hud.bulletsCount->text(),
              std::to_string(c.total) + "/" + std::to_string(c.clip));
    EXPECT_EQ(Heard(sound.reload), c.reloadCall);
}

INSTANTIATE_TEST_SUITE_P(Modes, BulletCounterTest,
                         ::testing::Values(BulletCase{LevelSelectionNew::ASSAULT, 60, 5, true},
                                           BulletCase{LevelSelectionNew::ASSAULT, 0, 5, false},
                                           BulletCase{LevelSelectionNew::ASSAULT, 60, 1, false},
                                           BulletCase{LevelSelectionNew::SNIPER, 12, 1, true},
                                           BulletCase{LevelSelectionNew::SNIPER, 12, 5, false},
                                           BulletCase{LevelSelectionNew::COVERSTRIKE, 60, 5, false}));

TEST(HudOperationsTest, AnEmptyGunSaysSoAndTheOutOfBulletsSignWaitsForEveryGunToBeEmpty) {
    LevelFixture level;
    AudioManager& sound = AudioManager::Create();
    auto& sign = LevelFixture::Panel("OutOfBullets");
    level.manager->hud.outOfBulletsImage = &sign;
    AudioSystem::Null()->ClearRecords();
    level.manager->UpdateBullets(0, 0);
    EXPECT_TRUE(Heard(sound.outOfAmmo));
    EXPECT_FALSE(sign.activeSelf()) << "no inventory reports every gun empty";
    // An empty clip with 30 rounds in reserve is no reason for the sign either.
    level.manager->UpdateBullets(30, 0);
    EXPECT_FALSE(sign.activeSelf());
}

struct ShotCase {
    float health;
    int shots;
    float healthAfter;
    int shotsAfter;
    bool alert;
};

class AdrenalineShotTest : public ::testing::TestWithParam<ShotCase> {};

// Worked cases: 90 + 25 would be 115 and stops at 100; 40.5 becomes 65.5; at exactly 100 the shot
// is kept; without a shot the health stays and the alert appears.
TEST_P(AdrenalineShotTest, HealsBy25UpToFullAndUsesOneShot) {
    const ShotCase& c = GetParam();
    LevelFixture level;
    auto& alert = LevelFixture::Panel("NoAdrenalineAlert");
    auto& tutorial = LevelFixture::Panel("AdrenalineTutorial", true);
    level.manager->hud.alertTextAdrenaline = &alert;
    level.manager->adrenalineTutorialPanel = &tutorial;
    level.manager->adrenalineText = MakeText("AdrenalineText");
    PlayerPrefs::SetInt("Injection", c.shots);
    level.player->hitPoints = c.health;
    Time::timeScale = 0.0f;  // the tutorial stopped the fight
    level.manager->_MedicKitButton();
    EXPECT_FLOAT_EQ(level.player->hitPoints, c.healthAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("Injection"), c.shotsAfter);
    EXPECT_EQ(alert.activeSelf(), c.alert);
    // A shot was used if the stored count went down. Just then may the tutorial close and the
    // stopped fight go on; a refused press leaves both as they were.
    const bool used = c.shotsAfter < c.shots;
    EXPECT_EQ(tutorial.activeSelf(), !used);
    EXPECT_EQ(Time::timeScale, used ? 1.0f : 0.0f);
    if (used) {
        // The statistic holds whole numbers, so 65.5 health is recorded as 65.
        EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isMinHealth], static_cast<int>(c.healthAfter));
        EXPECT_EQ(level.manager->adrenalineText->text(), std::to_string(c.shotsAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Health, AdrenalineShotTest,
                         ::testing::Values(ShotCase{90.0f, 2, 100.0f, 1, false},
                                           ShotCase{40.5f, 1, 65.5f, 0, false},
                                           ShotCase{100.0f, 2, 100.0f, 2, false},
                                           ShotCase{30.0f, 0, 30.0f, 0, true},
                                           ShotCase{120.0f, 1, 100.0f, 0, false}));

TEST(HudOperationsTest, TheCoverCallRestsFourSecondsBeforeItMayComeAgain) {
    LevelFixture level;
    AudioManager& sound = AudioManager::Create();
    // A frame runs and the records are cleared before the call, so a sound made while the level
    // starts is not taken for the cover call.
    level.world.RunFrames(1);
    AudioSystem::Null()->ClearRecords();
    level.manager->PlayCoverSound();
    EXPECT_TRUE(Heard(sound.fireTakeCover));
    EXPECT_FALSE(level.manager->allowCoverSound);
    // At 4.0 s the rest still holds and by 4.2 s it is over, which pins its end between the two
    // checks.
    level.world.RunFor(4.0);
    EXPECT_FALSE(level.manager->allowCoverSound);
    level.world.RunFor(0.2);
    EXPECT_TRUE(level.manager->allowCoverSound);
}

// A layout and its time limit; 0 seconds stands for a layout without a clock.
struct TimerCase {
    int layout;
    int seconds;
};

class TimedLayoutTest : public ::testing::TestWithParam<TimerCase> {};

// With a limit of 80 the first tick, after 1 s, still writes 80, and the second writes 79. After
// 82 s in all the clock reads -1, and the level is not failed by it.
TEST_P(TimedLayoutTest, CountsTheLimitDownEachSecondAndOnBelowZero) {
    const TimerCase& c = GetParam();
    LevelFixture level(LevelSelectionNew::ASSAULT, c.layout);
    Ref<Text> clock = MakeText("TimeText");
    // Hidden beforehand, so its being visible later shows that InitializeTime turned it on, or
    // left it alone for a layout without a limit.
    clock->gameObject().SetActive(false);
    level.manager->hud.remainingTimeText = clock;
    level.world.RunFrames(1);
    level.manager->InitializeTime();
    if (c.seconds == 0) {
        level.world.RunFor(2.0);
        EXPECT_FALSE(clock->gameObject().activeSelf());
        EXPECT_EQ(clock->text(), "");
        return;
    }
    EXPECT_TRUE(clock->gameObject().activeSelf());
    // The extra 0.02 s puts each check just past a tick, so a frame's rounding cannot decide which
    // number is read.
    level.world.RunFor(1.02);
    EXPECT_EQ(clock->text(), "TIME LEFT: " + std::to_string(c.seconds));
    level.world.RunFor(1.0);
    EXPECT_EQ(clock->text(), "TIME LEFT: " + std::to_string(c.seconds - 1));
    level.world.RunFor(double(c.seconds));
    EXPECT_EQ(clock->text(), "TIME LEFT: -1") << "the clock has no say in the outcome";
    EXPECT_FALSE(level.manager->isLevelFailed);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TimedLayoutTest,
                         ::testing::Values(TimerCase{18, 80}, TimerCase{21, 90}, TimerCase{24, 110},
                                           TimerCase{26, 240}, TimerCase{27, 360}, TimerCase{17, 0}));

TEST(HudOperationsTest, TheSniperScopeSwapsTheViewModelsForTheirScopeAndBack) {
    LevelFixture level(LevelSelectionNew::SNIPER, 2);
    HudObjects& hud = level.manager->hud;
    hud.scopeImage_1 = &LevelFixture::Panel("Scope1");
    hud.scopeImage_2 = &LevelFixture::Panel("Scope2");
    hud.miniMap = &LevelFixture::Panel("MiniMap", true);
    // Index 4, the fifth model, is the single one switched on, so ShowScope has to choose the
    // scope from the active view model.
    for (std::size_t k = 0; k < hud.sniper.size(); ++k)
        hud.sniper[k] = &LevelFixture::Panel(("Sniper" + std::to_string(k + 1)).c_str(), k == 4);
    level.manager->ShowScope();
    EXPECT_FALSE(hud.miniMap->activeSelf());
    EXPECT_FALSE(hud.scopeImage_1->activeSelf());
    EXPECT_TRUE(hud.scopeImage_2->activeSelf()) << "rifles 3 to 6 look through the second scope";
    EXPECT_FALSE(hud.sniper[4]->activeSelf());
    level.manager->HideScope();
    EXPECT_TRUE(hud.miniMap->activeSelf());
    EXPECT_FALSE(hud.scopeImage_2->activeSelf());
    for (const auto& model : hud.sniper)
        EXPECT_TRUE(model->activeSelf()) << "every sniper view model is back";
}

// The panels to be hidden are mostly switched on first and the requested one starts off, so both
// halves of the switch are put to the test.
TEST(HudOperationsTest, ThePanelSwitchLeavesOnlyTheAskedPanelShown) {
    LevelFixture level;
    GameManager& m = *level.manager;
    m.fpsUICanvasPanel = &LevelFixture::Panel("HUD", true);
    m.hud.settingPanel = &LevelFixture::Panel("SettingPanel", true);
    m.hud.levelPausePanel = &LevelFixture::Panel("LevelPausePanel");
    m.loadingPanel = &LevelFixture::Panel("LoadingPanel", true);
    m.levelFailPanel->SetActive(true);
    m.ShowPanel(m.hud.levelPausePanel);
    EXPECT_TRUE(m.hud.levelPausePanel->activeSelf());
    for (GameObject* hidden : {m.fpsUICanvasPanel.get(), m.hud.settingPanel.get(), m.loadingPanel.get(),
                               m.levelFailPanel.get(), m.levelCompletePanel.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
}

}  // namespace

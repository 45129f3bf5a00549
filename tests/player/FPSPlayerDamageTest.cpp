/*
 * Checks how damage and healing change the player's health and what follows from it on the screen,
 * in the statistics and in the tutorial. Tests load a mode, set health and rule switches directly,
 * make one damage or heal call and mostly read the result without running a frame. Tables of cases
 * share one loaded level, so each round first resets the values that an earlier hit may have
 * changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/hud/HealthText.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
// Colours are compared for equality, so the channels are written as divisions and not as rounded
// decimals.
const Color kYellow(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

class FPSPlayerDamageTest : public PlayerTestWorld {
protected:
    // The number on the label is kept apart from hitPoints, so a test can tell a hit that updated
    // the display from one that left it alone.
    float Label() const { return player->healthUiObj->GetComponent<HealthText>()->healthGui; }
    Color LabelColor() const { return player->healthUiObj->GetComponent<Text>()->color(); }
    Color FillColor() const { return GameManager::Instance->playerHealthFillImage->color(); }
};

TEST_F(FPSPlayerDamageTest, TheGeneralEntryFollowsGuardFactorRoundingAndColourRules) {
    Load(LevelSelectionNew::ASSAULT);
    // One row is one hit: the rules in force, the health before it, and the health, label and
    // colour expected after it.
    struct Case {
        const char* name;
        int mode;
        const char* levelKey;
        int level;
        float start;
        float damage;
        double factor;
        bool invulnerable;
        float health;
        float label;  // -1000: the label is left as it was
        Color text;
        bool dies;
    };
    const Color white = Color::white;
    // The rows sit on the borders of the rules. The factor multiplies the damage: 100 - 40 * 0.5 =
    // 80. Halves on the label go to the even number, so 42.5 shows 42 and 43.5 shows 44. Text is
    // yellow at 40, still yellow at 25.5 and red from 25 down.
    const Case cases[] = {
        {"first Assault levels spare a player at 15", 0, "currentLevel", 2, 15, 10, 1, false, 15, -1000,
         white, false},
        {"at 16 a hit of 30 kills", 0, "currentLevel", 2, 16, 30, 1, false, -14, -14, kRed, true},
        {"Assault level 3 has no guard", 0, "currentLevel", 3, 15, 10, 1, false, 5, 5, kRed, false},
        {"cover level 1 spares", 5, "CoverStrikeCurrentLevel", 1, 15, 10, 1, false, 15, -1000, white, false},
        {"cover level 2 has no guard", 5, "CoverStrikeCurrentLevel", 2, 15, 10, 1, false, 5, 5, kRed, false},
        {"Sniper has no guard", 1, "sniperCurrentLevel", 1, 15, 10, 1, false, 5, 5, kRed, false},
        {"the remote factor halves", 0, "currentLevel", 5, 100, 40, 0.5, false, 80, 80, white, false},
        {"invulnerable loses nothing", 0, "currentLevel", 5, 100, 40, 1, true, 100, 100, white, false},
        {"42.5 shows the even 42", 0, "currentLevel", 5, 100, 57.5f, 1, false, 42.5f, 42, white, false},
        {"43.5 shows the even 44", 0, "currentLevel", 5, 100, 56.5f, 1, false, 43.5f, 44, white, false},
        {"40 is yellow", 0, "currentLevel", 5, 100, 60, 1, false, 40, 40, kYellow, false},
        {"25.5 is yellow", 0, "currentLevel", 5, 100, 74.5f, 1, false, 25.5f, 26, kYellow, false},
        {"25 is red", 0, "currentLevel", 5, 100, 75, 1, false, 25, 25, kRed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode and level are switched without loading again, which works because both are read
        // when the hit arrives.
        LevelSelectionNew::modeSelection = c.mode;
        PlayerPrefs::SetInt(c.levelKey, c.level);
        player->hitPoints = c.start;
        player->DamageControl = c.factor;
        player->invulnerable = c.invulnerable;
        Walker().cancelSprint = false;
        // An impossible reading, so a label that the hit did not touch can be recognised.
        player->healthUiObj->GetComponent<HealthText>()->healthGui = -1000;
        player->healthUiObj->GetComponent<Text>()->SetColor(Color::white);
        player->ApplyDamage(c.damage);
        EXPECT_FLOAT_EQ(player->hitPoints, c.health);
        EXPECT_FLOAT_EQ(Label(), c.label);
        EXPECT_EQ(LabelColor(), c.text);
        // A spared hit does not update the display, and the fill image is not reset between rows,
        // so it could still carry the colour of an earlier row.
        if (c.label != -1000) {
            // The fill uses green where the text uses white; yellow and red are shared.
            EXPECT_EQ(FillColor(), c.text == white ? kGreen : c.text);
        }
        EXPECT_EQ(Walker().cancelSprint, c.dies) << "the campaign death runs through the message \"Die\"";
        // The statistic cuts the fraction off, so 43.5 is stored as 43 although the label shows
        // 44. It follows the latest health and not the lowest, since a row ending at 5 comes after
        // one ending at -14.
        if (!c.invulnerable && c.label != -1000) {
            EXPECT_EQ(GameManager::Instance->objectiveStats[GameManager::isMinHealth],
                      static_cast<int>(c.health));
        }
    }
}

TEST_F(FPSPlayerDamageTest, TheRemoteFactorScalesBothEntriesButNotTheZone) {
    // The factor is handed over as text at loading and must arrive as the number 0.5.
    Load(LevelSelectionNew::SNIPER, "0.5");
    EXPECT_DOUBLE_EQ(player->DamageControl, 0.5);
    player->ApplyDamage(40.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 80.0f);
    // The packed form carries amount, attacker and melee flag in this order. 20 * 0.5 takes 10
    // from the 80 left.
    player->ApplyDamagePacked(
        {MessageArg(20.0f), MessageArg(static_cast<Transform*>(nullptr)), MessageArg(false)});
    EXPECT_FLOAT_EQ(player->hitPoints, 70.0f);
}

TEST_F(FPSPlayerDamageTest, APlayerAlreadyDeadOnlyClampsToZeroWhenAsked) {
    Load(LevelSelectionNew::SNIPER);
    // Health below 1 counts as dead, so the next hit changes nothing until showHpUnderZero is off,
    // which sets it to 0.
    player->hitPoints = 0.5f;
    player->ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.5f);
    player->showHpUnderZero = false;
    player->ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.0f);
}

TEST_F(FPSPlayerDamageTest, ARaisedGuardStopsItsShareOnlyInsideItsCone) {
    Load(LevelSelectionNew::SNIPER);
    WeaponBehavior& guard = Weapon();
    guard.zoomIsBlock = true;
    guard.hitCancelsBlock = false;
    // The guard stops three quarters, so a blocked hit of 40 costs 10 and an unblocked one the
    // full 40.
    guard.blockDefenseAmt = 0.75f;
    guard.blockCoverage = 0.5f;
    auto& attacker = GameObject::Create("Attacker");
    const Vector3 at = player->transform().position();
    struct Case {
        const char* name;
        Vector3 offset;
        bool melee;
        bool onlyMelee;
        bool justSwung;
        float loss;
    };
    // Offsets are relative to the player, with positive z in front. Only one condition differs
    // from the first row at a time, apart from the melee pair.
    const Case cases[] = {
        {"in front: three quarters stopped", {0, 0, 5}, false, false, false, 10},
        {"behind: never blocked", {0, 0, -5}, false, false, false, 40},
        {"at the side: outside the cone", {5, 0, 0}, false, false, false, 40},
        {"a melee-only guard lets bullets through", {0, 0, 5}, false, true, false, 40},
        {"a melee-only guard stops melee", {0, 0, 5}, true, true, false, 10},
        {"just after a swing the guard is down", {0, 0, 5}, false, false, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->hitPoints = 100.0f;
        // Raised again for each row, because a hit breaks the guard.
        player->zoomed = true;
        guard.onlyBlockMelee = c.onlyMelee;
        // Using the present time means the weapon has just been swung; -16 puts the last swing
        // long past.
        guard.shootStartTime = c.justSwung ? Time::time : -16.0f;
        attacker.transform().SetPosition(at + c.offset);
        player->ApplyDamage(40.0f, &attacker.transform(), c.melee, nullptr);
        EXPECT_FLOAT_EQ(player->hitPoints, 100.0f - c.loss);
        // The hit breaks the guard for the moment (the weapon does not drop it for good).
        EXPECT_FALSE(player->blockState);
        EXPECT_TRUE(player->zoomed);
    }
    guard.hitCancelsBlock = true;
    // A hit of 1 is enough, as the guard is cancelled by being hit and not by the size of the
    // damage.
    player->ApplyDamage(1.0f, &attacker.transform(), false, nullptr);
    EXPECT_FALSE(player->zoomed) << "a weapon whose guard a hit cancels leaves the zoom";
}

TEST_F(FPSPlayerDamageTest, TheAdrenalineTutorialShowsTwiceAtMostAndNeverWithoutAShot) {
    Load(LevelSelectionNew::SNIPER);
    GameObject& panel = *GameManager::Instance->adrenalineTutorialPanel;
    // The 15 points left would be low enough for the tutorial, so only the missing injection keeps
    // it away.
    player->ApplyDamage(85.0f);
    EXPECT_FALSE(panel.activeSelf()) << "no shot owned";
    EXPECT_EQ(Time::timeScale, 1.0f);

    PlayerPrefs::SetInt("Injection", 1);
    player->hitPoints = 100.0f;
    struct Step {
        float damage;
        bool shown;
        int stage;
    };
    // Health runs 100, 30, 20, 15, 4, 2. The panel shows at 20 and again at 4, and each showing
    // raises the stored stage by one, so nothing more appears at 2.
    const Step steps[] = {{70, false, 0}, {10, true, 1}, {5, false, 1}, {11, true, 2}, {2, false, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(player->hitPoints - s.damage);
        player->ApplyDamage(s.damage);
        EXPECT_EQ(panel.activeSelf(), s.shown);
        EXPECT_EQ(Time::timeScale, s.shown ? 0.0f : 1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("AdrenalineTut"), s.stage);
        // Closed after each step, or a panel left open would look like a new showing in the next
        // one.
        GameManager::Instance->HideAdrenalineTutorial();
    }
}

TEST_F(FPSPlayerDamageTest, ABotMatchBlastThatLeavesLowHealthDoesNotStopTime) {
    Load(LevelSelectionNew::FREEFORALL);
    PlayerPrefs::SetInt("Injection", 3);
    // The same 15 points and owned injections, but in a bot match the clock must run on and the
    // stored stage stay 0.
    player->ApplyDamage(85.0f, nullptr, false, nullptr);
    EXPECT_FLOAT_EQ(player->hitPoints, 15.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("AdrenalineTut"), 0);
    world.RunFrames(3);
    EXPECT_GT(Time::time, 0.0f);
}

TEST_F(FPSPlayerDamageTest, HealingStopsAtTheMaximumAndNegativeHealsHurt) {
    Load(LevelSelectionNew::SNIPER);
    player->hitPoints = 150.0f;
    // 150 + 80 would be 230, so the maximum of 200 applies.
    player->HealPlayer(80.0f, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 200.0f);
    player->HealPlayer(-50.0f, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 150.0f);
    // The second argument makes no difference to the amount: a heal of -50 takes 50 either way.
    player->HealPlayer(-50.0f, true);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_EQ(GameManager::Instance->objectiveStats[GameManager::isMinHealth], 100);
    player->hitPoints = 0.5f;
    player->HealPlayer(50.0f, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.5f) << "the dead are not healed";
}

TEST_F(FPSPlayerDamageTest, ABotMatchHealthPackFillsToTheMaximum) {
    Load(LevelSelectionNew::MULTIPLAYER);
    MultiPlayerManager& manager = *MultiPlayerManager::Instance;
    player->hitPoints = 190.0f;
    // A pack is worth 25 points: 190 is limited to 200, and 60 becomes 85.
    manager.HealthPickUp();
    EXPECT_FLOAT_EQ(player->hitPoints, 200.0f);
    EXPECT_FLOAT_EQ(manager.playerHealthFillImage->fillAmount(), 1.0f);
    EXPECT_EQ(manager.playerHealthText->text(), "100%");
    player->hitPoints = 60.0f;
    manager.HealthPickUp();
    EXPECT_FLOAT_EQ(player->hitPoints, 85.0f);
    // The text is a share of the maximum: 85 of 200 is 42.5 percent, shown as 42.
    EXPECT_EQ(manager.playerHealthText->text(), "42%");
}

}  // namespace

/*
 * Checks the special ending given to a shot at a campaign level's last enemy: first the choice
 * alone, as a table over ChooseFinish, then the whole path through HitRouting::HitObject. The
 * fixture fills the hooks with lambdas that record calls in its own members, so a test reads there
 * what a finish asked for. Mode, level, device tier and enemy count must be set before the shot,
 * since the choice is made when it lands. A finish that has started is remembered until another
 * scene loads, and hits on the last enemy are ignored meanwhile.
 */
#include <string>
#include <vector>

#include "ai/core/AIHooks.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/AutoQualityChooser.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/hits/BulletFollow.h"
#include "player/weapons/hits/HitHooks.h"
#include "player/weapons/hits/KillCamera.h"
#include "player/weapons/hits/LastEnemyFinish.h"
#include "tests/player/weapons/hits/HitFixture.h"

namespace {

using CombatAI::HitBox;
constexpr int A = LevelSelectionNew::ASSAULT;
constexpr int S = LevelSelectionNew::SNIPER;
constexpr int C = LevelSelectionNew::COVERSTRIKE;
using F = LastEnemyFinish;

// The fields before `finish` stand in the order that FinishSituation is filled in.
struct ChoiceCase {
    int mode;
    int tier;
    const char* name;
    float playerDistance;
    float weaponDistance;
    int level;
    LastEnemyFinish finish;
};

TEST(LastEnemyFinishChoice, FollowsModeDistanceLevelAndDevice) {
    // Rows come in pairs around each limit: a weapon distance of 12.0 gets the bullet camera and
    // 11.9 does not, level 6 does and level 5 does not. When both cameras fit, as for a Soldier at
    // 15 and level 12, the bullet camera wins. Tier 0 gets the plain finish in either mode.
    const ChoiceCase cases[] = {
        // Sniper: every hit on any capable device, however near.
        {S, 1, "Soldier", 1.0f, 1.0f, 1, F::BulletFollow},
        {S, 2, "Soldier", 30.0f, 30.0f, 20, F::BulletFollow},
        {S, 0, "Soldier", 30.0f, 30.0f, 20, F::Plain},
        // Assault: the bullet camera from level 6, far enough, not at a barrel.
        {A, 1, "Soldier", 15.0f, 15.0f, 6, F::BulletFollow},
        {A, 1, "Soldier", 15.0f, 15.0f, 5, F::Plain},
        {A, 1, "Soldier", 15.0f, 12.0f, 6, F::BulletFollow},
        {A, 1, "Soldier", 15.0f, 11.9f, 6, F::Plain},
        {A, 1, "Soldier", 9.0f, 15.0f, 6, F::Plain},
        // The kill camera from level 11, where the bullet camera does not fit.
        {A, 1, "Barrel Guard", 15.0f, 15.0f, 12, F::KillCamera},
        {A, 1, "Barrel Guard", 15.0f, 15.0f, 10, F::Plain},
        {A, 2, "Soldier", 9.0f, 15.0f, 11, F::KillCamera},
        {A, 1, "Soldier", 15.0f, 11.0f, 11, F::Plain},
        {A, 1, "Soldier", 15.0f, 15.0f, 12, F::BulletFollow},
        {A, 0, "Soldier", 15.0f, 15.0f, 12, F::Plain},
        // Other modes have no finish.
        {C, 1, "Soldier", 15.0f, 15.0f, 12, F::Plain},
    };
    for (const ChoiceCase& c : cases) {
        FinishSituation situation{c.mode, c.tier, c.name, c.playerDistance, c.weaponDistance, c.level};
        EXPECT_EQ(ChooseFinish(situation), c.finish)
            << c.mode << " tier " << c.tier << " " << c.name << " player " << c.playerDistance << " weapon "
            << c.weaponDistance << " level " << c.level;
    }
}

// A campaign level down to its last enemy, the player's body far behind the weapon.
class LastEnemyFinishTest : public HitFixture {
protected:
    // With 1 left, the next enemy hit is the last one. The hook reads this member at each call, so
    // a test may change it at any time before shooting.
    int enemiesLeft = 1;
    std::vector<Vector3> lastBullets;
    std::vector<Behaviour*> forcedEnds;
    int gunsStopped = 0;
    int panelsHidden = 0;
    int headShots = 0;
    GameManager* manager = nullptr;

    void SetUp() override {
        HitFixture::SetUp();
        GameObject& level = GameObject::Create("GameManager");
        manager = &level.AddComponent<GameManager>();
        HitHooks::enemiesLeft = [this] { return enemiesLeft; };
        HitHooks::showLastBullet = [this](const Vector3& point) { lastBullets.push_back(point); };
        HitHooks::forceEndGame = [this](Behaviour& host) { forcedEnds.push_back(&host); };
        HitHooks::deactivateEnemyGuns = [this] { ++gunsStopped; };
        HitHooks::hideGamePlayPanel = [this] { ++panelsHidden; };
        CombatAI::AIHooks::showHeadShot = [this] { ++headShots; };
        // A kill lowers the count, so enemiesLeft at 0 shows that the death was reported.
        CombatAI::AIHooks::onEnemyKilled = [this] { --enemiesLeft; };
        // The weapon stays at the origin, so a soldier at 15 is 15 from the weapon and 35 from the
        // player, far enough for either camera.
        player->transform().SetPosition(Vector3(0, 0, -20));
        player->WeaponBehaviorComponent = weapon;
        // Tier 1 allows the finishes; the low tier test lowers it to 0.
        AutoQualityChooser::finalResult = 1;
    }

    // Call before shooting: the choice reads the mode and the stored level at the moment of the
    // hit.
    void Play(int mode, int level) {
        LevelSelectionNew::modeSelection = mode;
        PlayerPrefs::SetInt("currentLevel", level);
    }
    static float Health(HitBox& box) { return box.myScript->health; }
};

TEST_F(LastEnemyFinishTest, TheBulletCameraTakesTheShotAndFreezesTheLevel) {
    Play(S, 3);
    HitBox& head = Soldier("Soldier", 8.0f);
    GameObject& enemy = head.myScript->gameObject();
    // The agent and animator are here only to be seen switched off by the freeze.
    auto& agent = enemy.AddComponent<NavMeshAgent>();
    auto& animator = enemy.AddComponent<Animator>();
    // The replay needs an AudioManager with a source to play on and a clip on the weapon.
    auto& sounds = GameObject::Create("AudioManager").AddComponent<AudioManager>();
    sounds.otherAudioSource = &sounds.gameObject().AddComponent<AudioSource>();
    weapon->fireSnd = AudioClip::Create("last shot", 441, 1, 44100);
    const RaycastHit hit = HitOn(head.gameObject());
    EXPECT_FALSE(HitRouting::HitObject(*weapon, hit, Vector3::forward, false));  // no impact effects
    // Plain damage would leave 100 - 25 = 75, so 30 shows that the finish replaced it.
    EXPECT_EQ(Health(head), 30.0f);  // the bullet camera finishes it
    EXPECT_EQ(weapon->healthScript.get(), head.myScript.get());
    EXPECT_EQ(weapon->lastEnemy.get(), &enemy);
    EXPECT_EQ(BulletFollow::enemyObject.get(), &head.transform());
    EXPECT_EQ(BulletFollow::hit.point, hit.point);
    ASSERT_EQ(lastBullets.size(), 1u);
    EXPECT_EQ(lastBullets[0], hit.point);
    EXPECT_TRUE(player->invulnerable);
    EXPECT_EQ(gunsStopped, 1);
    EXPECT_FALSE(agent.enabled());
    EXPECT_FALSE(animator.enabled());
    // Starting this finish does not ask for the level's end, unlike the kill camera.
    EXPECT_TRUE(forcedEnds.empty());
    world.RunFrames(1);
    int replays = 0;
    // The test calls the routing directly and never fires the weapon, so the one start of this
    // clip is the replay.
    for (const auto& record : AudioSystem::Null()->Started())
        replays += record.voice.clip == weapon->fireSnd;
    EXPECT_EQ(replays, 1) << "the shot is heard again as the camera rides it";
}

// The name holds "Barrel", which rules out the bullet camera although distance and level would
// allow it, so level 12 leads to the kill camera.
TEST_F(LastEnemyFinishTest, TheKillCameraKillsWithTheHitAndEndsTheLevelLater) {
    Play(A, 12);
    GameObject& cameraObject = GameObject::Create("Kill Camera");
    cameraObject.SetActive(false);
    auto& kill = cameraObject.AddComponent<KillCamera>();
    auto& lens = cameraObject.AddComponent<Camera>();
    // Object, lens and script all start switched off, so the checks below prove that the finish
    // turned on each of them.
    lens.SetEnabled(false);
    kill.SetEnabled(false);
    kill.killCamera = &lens;
    // More than the soldier's 100 health, so this one hit kills.
    weapon->damage = 150;
    HitBox& head = Soldier("Barrel Guard", 15.0f);
    EXPECT_FALSE(Shoot(head.gameObject()));
    EXPECT_TRUE(head.myScript->dead);
    EXPECT_EQ(enemiesLeft, 0);
    EXPECT_EQ(weapon->bulletsLeft, 999);
    EXPECT_EQ(panelsHidden, 1);
    EXPECT_TRUE(cameraObject.activeSelf());
    EXPECT_TRUE(kill.enabled());
    EXPECT_TRUE(lens.enabled());
    EXPECT_EQ(kill.target_1.get(), &head.transform());
    ASSERT_EQ(forcedEnds.size(), 1u);
    // The weapon is handed over as the host of the level's end.
    EXPECT_EQ(forcedEnds[0], weapon);
    EXPECT_TRUE(player->invulnerable);
    EXPECT_TRUE(lastBullets.empty());
}

TEST_F(LastEnemyFinishTest, AFinishStartsOnceAndLaterHitsOnTheLastEnemyDoNothing) {
    Play(S, 3);
    HitBox& head = Soldier("Soldier", 8.0f);
    // Six hits stand for the pellets of one shot: the first starts the finish, and the other five
    // neither show another bullet nor lower the 30.
    for (int pellet = 0; pellet < 6; ++pellet)
        EXPECT_FALSE(Shoot(head.gameObject())) << pellet;
    EXPECT_EQ(lastBullets.size(), 1u);
    EXPECT_EQ(Health(head), 30.0f);
}

TEST_F(LastEnemyFinishTest, AfterTheKillCamerasHitLaterPelletsDoNothing) {
    Play(A, 12);
    // Weak enough for the guard to live, so the enemy count stays at 1 and only the started finish
    // can stop the later pellets. Six hits would leave 40; one leaves 90.
    weapon->damage = 10;
    HitBox& guard = Soldier("Barrel Guard", 15.0f);
    for (int pellet = 0; pellet < 6; ++pellet)
        Shoot(guard.gameObject());
    EXPECT_EQ(Health(guard), 90.0f);
    EXPECT_EQ(forcedEnds.size(), 1u);
    EXPECT_EQ(panelsHidden, 1);
}

TEST_F(LastEnemyFinishTest, ANewLevelHasItsOwnFinish) {
    Play(S, 3);
    Shoot(Soldier("Soldier", 8.0f).gameObject());
    EXPECT_TRUE(FinishStarted());
    SceneManager::RegisterScene("NextLevel", [] {});
    // Loading a scene clears the started finish; without that the next level's last enemy could
    // not be hurt.
    ASSERT_TRUE(world.LoadScene("NextLevel"));
    EXPECT_FALSE(FinishStarted());
}

// With no finish on tier 0 the hit goes the plain way, impact and mark included. The factor of 2
// makes 50 damage, so a hit applied twice would leave 0 instead of 50.
TEST_F(LastEnemyFinishTest, ALowTierDeviceAppliesEachHitOnTheLastEnemyOnce) {
    AutoQualityChooser::finalResult = 0;
    Play(S, 3);
    HitBox& head = Soldier("Soldier", 8.0f, 2.0f);
    EXPECT_TRUE(Shoot(head.gameObject()));
    EXPECT_EQ(Health(head), 100.0f - 2.0f * 25.0f);
    EXPECT_EQ(headShots, 1);
    EXPECT_TRUE(HitTimeMarked());
    EXPECT_TRUE(lastBullets.empty());
    EXPECT_FALSE(FinishStarted());
}

TEST_F(LastEnemyFinishTest, OnlyTheLastEnemyOfACampaignLevelGetsAFinish) {
    Play(S, 3);
    enemiesLeft = 2;
    HitBox& first = Soldier("Soldier", 8.0f);
    EXPECT_TRUE(Shoot(first.gameObject()));
    EXPECT_EQ(Health(first), 75.0f);
    // Nobody counts the enemies (no campaign level): plain damage.
    HitHooks::enemiesLeft = nullptr;
    HitBox& second = Soldier("Soldier", 8.0f);
    EXPECT_TRUE(Shoot(second.gameObject()));
    EXPECT_EQ(Health(second), 75.0f);
    EXPECT_TRUE(lastBullets.empty());
}

TEST_F(LastEnemyFinishTest, AnAllyHitWhileOneEnemyIsLeftGetsNoFinish) {
    Play(S, 3);
    // Mode, level, distance and team match the bullet camera's test, so the name alone marks this
    // soldier as an ally.
    HitBox& ally = Soldier("Ally Spotter", 8.0f);
    EXPECT_TRUE(Shoot(ally.gameObject()));
    EXPECT_EQ(Health(ally), 75.0f);
    EXPECT_TRUE(lastBullets.empty());
    EXPECT_FALSE(player->invulnerable);
    EXPECT_FALSE(FinishStarted());
}

}  // namespace

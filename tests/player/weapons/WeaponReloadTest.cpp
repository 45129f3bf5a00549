/*
 * Follows a reload from its request or automatic start to its end, whether it completes, is
 * cancelled or is refused. Tests set the clip and reserve on the weapon, start the reload through
 * CheckForReload or by leaving the clip empty for a frame, and then let world time pass, since the
 * rounds arrive over time. The reloading flag they watch sits on the player's ironsights part.
 * Sprinting, hiding the weapon or firing can break in, and the later waits make sure that a
 * stopped reload doesn't go on.
 */
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {
struct TriggerFinger : Behaviour {
    Ref<WeaponBehavior> weapon;
    void Update() override {
        // The check lets a test retire the finger by clearing its weapon, without destroying the
        // object.
        if (weapon) weapon->Fire();
    }
};

class WeaponReloadTest : public WeaponTestWorld {
protected:
    AudioClipRef emptyClick = AudioClip::Create("click", 441, 1, 44100);

    void LoadForReload() {
        LoadArmed();
        // A held trigger refuses a reload request, so it is let go before a test begins.
        Weapon().rig.fireHold = false;
        world.RunFor(0.2);
    }
    bool Reloading() { return player->IronsightsComponent->reloading; }
    int Clicks() const {
        int clicks = 0;
        // Goes through the sounds started so far, so the result is a running total and not a count
        // per press.
        for (const auto& record : AudioSystem::Null()->Started())
            clicks += record.voice.clip == emptyClick;
        return clicks;
    }
};

TEST_F(WeaponReloadTest, AWholeClipReloadTakesWhatTheReserveHasAfterTheReloadTime) {
    struct Case {
        int left, reserve, clipAfter, reserveAfter;
    };
    // A reload moves the smaller of the free room and the reserve. With 10 left and 12 in reserve
    // there is room for 20 but only 12 arrive, giving 22 and 0; with 50 in reserve 20 move and 30
    // remain.
    for (const Case& c : {Case{10, 12, 22, 0}, Case{10, 50, 30, 30}, Case{0, 30, 30, 0}}) {
        SCOPED_TRACE(std::to_string(c.left) + " + " + std::to_string(c.reserve));
        LoadForReload();
        Weapon().bulletsLeft = c.left;
        Weapon().ammo = c.reserve;
        ASSERT_TRUE(Weapon().CheckForReload());
        EXPECT_TRUE(Reloading());
        world.RunFor(1.7);
        // The clip is untouched at 1.7 s and filled by 1.8 s, so the rounds move in one step at
        // the end.
        EXPECT_EQ(Weapon().bulletsLeft, c.left);
        world.RunFor(0.1);
        EXPECT_EQ(Weapon().bulletsLeft, c.clipAfter);
        EXPECT_EQ(Weapon().ammo, c.reserveAfter);
        EXPECT_FALSE(Reloading());
        EXPECT_EQ(GameManager::Instance->hudBulletsInClip, c.clipAfter);
    }
}

TEST_F(WeaponReloadTest, AShellByShellReloadLoadsTheFirstShellAtOnceAndClosesOnTheLast) {
    LoadForReload();
    WeaponBehavior& weapon = Weapon();
    weapon.bulletsPerClip = 8;
    // Fewer rounds per step than the clip holds is what makes the reload go shell by shell.
    weapon.bulletsToReload = 1;
    weapon.bulletsLeft = 6;
    weapon.ammo = 5;
    ASSERT_TRUE(weapon.CheckForReload());
    EXPECT_EQ(weapon.bulletsLeft, 7);
    EXPECT_EQ(weapon.ammo, 4);
    EXPECT_TRUE(Reloading());
    // Still negative after the request and positive once the last shell is in, so the closing step
    // is timed from that shell and not from the start.
    EXPECT_FLOAT_EQ(weapon.reloadLastStartTime, -16.0f);
    world.RunFor(1.8);
    EXPECT_EQ(weapon.bulletsLeft, 8);
    EXPECT_EQ(weapon.ammo, 3);
    EXPECT_FALSE(Reloading()) << "the second shell is the last step";
    EXPECT_GT(weapon.reloadLastStartTime, 0.0f);
    // Another full wait shows that no further shell follows a full clip.
    world.RunFor(1.8);
    EXPECT_EQ(weapon.bulletsLeft, 8);
    EXPECT_EQ(weapon.ammo, 3);
    EXPECT_EQ(weapon.bulletsReloaded, 0);
}

struct RequestCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*set)(WeaponBehavior&, FPSPlayer&);
};

TEST_F(WeaponReloadTest, AReloadRequestNeedsRoomReserveClipsAndARestingTrigger) {
    const std::vector<RequestCase> refused = {
        {"running", [](WeaponBehavior&, FPSPlayer& p) { p.IronsightsComponent->reloading = true; }},
        {"no reserve", [](WeaponBehavior& w, FPSPlayer&) { w.ammo = 0; }},
        {"no clips", [](WeaponBehavior& w, FPSPlayer&) { w.doReload = false; }},
        {"full clip", [](WeaponBehavior& w, FPSPlayer&) { w.bulletsLeft = 30; }},
        {"just fired", [](WeaponBehavior& w, FPSPlayer&) { w.shootStartTime = Time::time; }},
        {"trigger held", [](WeaponBehavior& w, FPSPlayer&) { w.rig.fireHold = true; }},
    };
    for (const RequestCase& c : refused) {
        SCOPED_TRACE(c.name);
        LoadForReload();
        // Makes room in the clip before the case is applied. The order matters, as the full clip
        // case overwrites this value.
        Weapon().bulletsLeft = 10;
        c.set(Weapon(), *player);
        EXPECT_FALSE(Weapon().CheckForReload());
        EXPECT_FALSE(Weapon().sprintReloadState);
    }
}

struct CancelCase {
    const char* name;
    double runFor;
    bool automatic;
    int clipAfter;
};

// A sprint past half the reload completes it (a requested one too: standing in the normal pose since the
// request cleared its mark); before half it cancels.
TEST_F(WeaponReloadTest, SprintingCancelsAWholeClipReloadOrCompletesOneMoreThanHalfDone) {
    // 1.05 s at 60 % and 0.7 s at 40 % both work out to a reload time of 1.75 s.
    for (const CancelCase& c :
         {CancelCase{"60 %", 1.05, true, 30}, CancelCase{"40 %", 0.7, true, 0},
          CancelCase{"requested, 60 %", 1.05, false, 30}, CancelCase{"requested, 40 %", 0.7, false, 10}}) {
        SCOPED_TRACE(c.name);
        LoadForReload();
        // An empty clip starts its reload by itself on the next frame, whereas ten remaining
        // rounds need the request.
        Weapon().bulletsLeft = c.automatic ? 0 : 10;
        Weapon().ammo = 60;
        if (c.automatic) {
            world.RunFrames(1);
        } else {
            ASSERT_TRUE(Weapon().CheckForReload());
        }
        ASSERT_TRUE(Reloading());
        world.RunFor(c.runFor);
        // The sprint flag goes into the weapon's rig readings but the forward input into the
        // motor, so both are set before the frame.
        Weapon().rig.sprintActive = true;
        Walker().inputY = 1.0f;
        world.RunFrames(1);
        EXPECT_FALSE(Reloading());
        EXPECT_EQ(Weapon().bulletsLeft, c.clipAfter);
        world.RunFor(1.0);
        EXPECT_EQ(Weapon().bulletsLeft, c.clipAfter) << "the stopped routine never finishes";
    }
}

TEST_F(WeaponReloadTest, AShellWeaponFiresIntoItsReloadOnceTwoShellsAreIn) {
    LoadForReload();
    WeaponBehavior& weapon = Weapon();
    weapon.bulletsPerClip = 8;
    weapon.bulletsToReload = 1;
    // The request adds a shell at once, which makes two. The shot takes one of them, so one is
    // left.
    weapon.bulletsLeft = 1;
    weapon.ammo = 20;
    ASSERT_TRUE(weapon.CheckForReload());
    const float began = Time::time;
    // The trigger is pulled every frame from the frame's update, before the reload's next step.
    auto& finger = GameObject::Create("Trigger Finger").AddComponent<TriggerFinger>();
    finger.weapon = &weapon;
    weapon.rig.fireHold = true;
    ASSERT_TRUE(world.RunUntil([] { return WeaponBehavior::bulletCount > 0; }, 5.0));
    // Stops the finger before the long wait, where further shots would change the clip that is
    // being compared.
    finger.weapon = nullptr;
    weapon.rig.fireHold = false;
    // The clip held two shells (one of them the reload's first) and the step had settled.
    EXPECT_GE(Time::time, began + weapon.reloadTime);
    EXPECT_LT(Time::time, began + weapon.reloadTime + 0.05f);
    EXPECT_FALSE(Reloading());
    EXPECT_EQ(weapon.bulletsReloaded, 0);
    const int left = weapon.bulletsLeft;
    EXPECT_EQ(left, 1);
    world.RunFor(2.0);
    EXPECT_EQ(weapon.bulletsLeft, left) << "the shot stopped the reload";
}

TEST_F(WeaponReloadTest, NothingReloadsInTheFirstSecondsOfALevel) {
    Load(LevelSelectionNew::COVERSTRIKE);
    std::vector<bool> coverStates;
    Weapon().coverReloadState = [&](bool reloading) { coverStates.push_back(reloading); };
    Weapon().bulletsLeft = 10;
    Weapon().ammo = 30;
    world.RunFor(0.5);
    // The result only says that the request was taken. The reload itself is refused afterwards, so
    // true is no promise that rounds will arrive.
    ASSERT_TRUE(Weapon().CheckForReload());
    world.RunFor(2.0);
    EXPECT_EQ(Weapon().bulletsLeft, 10);
    EXPECT_FALSE(Reloading());
    // The cover player is marked and, the reload refused, given his panel back.
    EXPECT_EQ(coverStates, (std::vector<bool>{true, false}));
}

TEST_F(WeaponReloadTest, AnEmptyWeaponClicksOncePerPress) {
    LoadForReload();
    Weapon().noammoSnd = emptyClick;
    Weapon().bulletsLeft = 0;
    Weapon().ammo = 0;
    for (int press = 1; press <= 2; ++press) {
        Weapon().rig.fireHold = true;
        // Ten held frames and one direct call to Fire still make a single click; the released
        // frame below arms the next one.
        world.RunFrames(10);
        Weapon().Fire();
        EXPECT_EQ(Clicks(), press);
        EXPECT_FALSE(Weapon().shooting);
        Weapon().rig.fireHold = false;
        world.RunFrames(1);
    }
    EXPECT_EQ(WeaponBehavior::bulletCount, 0);
}

TEST_F(WeaponReloadTest, TheHudLabelsShowClipReserveAndMagazines) {
    LoadForReload();
    Weapon().bulletsLeft = 12;
    // 61 rounds in clips of 30 show as 3 magazines, because a part-filled one counts as a whole.
    Weapon().ammo = 61;
    world.RunFrames(1);
    for (const char* name : {"AmmoText", "AmmoTextShadow"}) {
        GameObject* label = GameObject::Find(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<Text>()->text(), "12 / 61  [3]") << name;
    }
}
TEST_F(WeaponReloadTest, AnEmptyClipReloadsByItselfAndHidingTheWeaponCancelsIt) {
    LoadForReload();
    Weapon().bulletsLeft = 0;
    Weapon().ammo = 40;
    world.RunFrames(1);
    ASSERT_TRUE(Reloading());
    // Set on the motor and not on the weapon's readings, and it takes effect with the next frame.
    Walker().hideWeapon = true;
    world.RunFrames(1);
    EXPECT_FALSE(Reloading());
    world.RunFor(2.0);
    EXPECT_EQ(Weapon().bulletsLeft, 0) << "nothing reloads while hidden";
    Walker().hideWeapon = false;
    // The cancelled reload starts over from the beginning, since the clip is still empty. It then
    // takes 30 of the 40 rounds and leaves 10.
    world.RunFrames(1);
    EXPECT_TRUE(Reloading());
    world.RunFor(1.8);
    EXPECT_EQ(Weapon().bulletsLeft, 30);
    EXPECT_EQ(Weapon().ammo, 10);
}

TEST_F(WeaponReloadTest, TheCoverPlayerIsReloadingForTheWaitOfACompletedReload) {
    Load(LevelSelectionNew::COVERSTRIKE);
    // Gets past the opening seconds of the level, in which a reload would be refused.
    world.RunFor(2.1);
    std::vector<bool> coverStates;
    Weapon().coverReloadState = [&](bool reloading) { coverStates.push_back(reloading); };
    Weapon().bulletsLeft = 10;
    Weapon().ammo = 30;
    ASSERT_TRUE(Weapon().CheckForReload());
    EXPECT_EQ(coverStates, std::vector<bool>{true});
    world.RunFor(1.8);
    EXPECT_EQ(coverStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(Weapon().bulletsLeft, Weapon().bulletsPerClip);
}
}  // namespace

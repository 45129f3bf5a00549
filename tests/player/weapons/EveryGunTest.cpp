#include <cmath>
#include <string>

#include "player/weapons/GunData.h"
#include "player/weapons/GunLoadout.h"
#include "player/weapons/GunTable.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

class EveryGunTest : public WeaponTestWorld {
protected:
    AudioClipRef emptyClick = AudioClip::Create("click", 441, 1, 44100);

    // The rig's weapon becomes gun `gun` of the table, full and drawn, with the trigger at rest.
    void Arm(const GunData& gun) {
        LoadArmed();
        WeaponBehavior& weapon = Weapon();
        weapon.rig.fireHold = false;
        ApplyGunData(weapon, gun);
        weapon.fireSnd = fireClip;
        weapon.noammoSnd = emptyClick;
        weapon.bulletsLeft = gun.bulletsPerClip;
        weapon.ammo = gun.ammo;
        weapon.InitializeWeapon();
        world.RunFor(gun.readyTime + 0.2);
    }
    int Clicks() const {
        int clicks = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            clicks += record.voice.clip == emptyClick;
        return clicks;
    }
};

// Every gun on sale fires at its own rate (one shot a press when it is semi-automatic), refills its clip
// from the reserve in its reload time, and clicks once a press when it is out of ammunition.
TEST_F(EveryGunTest, EachGunFiresReloadsAndClicksEmptyAsItsNumbersSay) {
    const GunTable& table = GunTable::Game();
    for (int index = 0; index < GunTable::kGunCount; ++index) {
        const GunData* gun = table.Find(index);
        ASSERT_NE(gun, nullptr) << "gun " << index;
        SCOPED_TRACE("gun " + std::to_string(index) + " " + gun->name);
        Arm(*gun);
        WeaponBehavior& weapon = Weapon();

        // One second of trigger.
        const double held = 1.0;
        weapon.rig.fireHold = true;
        world.RunFor(held);
        weapon.rig.fireHold = false;
        const int fired = gun->bulletsPerClip - weapon.bulletsLeft;
        // The weapon's own trigger: one shot a press for a semi-automatic gun, else the fire rate's count.
        const int byRate = 1 + static_cast<int>(std::floor(held / gun->fireRate));
        if (weapon.semiAuto)
            EXPECT_EQ(fired, 1);
        else
            EXPECT_NEAR(fired, std::min(gun->bulletsPerClip, byRate), 1) << "fire rate " << gun->fireRate;

        // Reload what was fired, from the reserve, within the gun's reload time (asked once the last shot's
        // cycle is over).
        world.RunFor(gun->fireRate + 0.1);
        const int reserveBefore = weapon.ammo;
        const int missing = gun->bulletsPerClip - weapon.bulletsLeft;
        if (missing > 0 && !weapon.CheckForReload() && !player->IronsightsComponent->reloading)
            ADD_FAILURE() << "no reload started";
        world.RunFor(gun->FullReloadSeconds() + gun->reloadTime + gun->reloadLastTime + 0.5);
        EXPECT_EQ(weapon.bulletsLeft, gun->bulletsPerClip);
        EXPECT_EQ(weapon.ammo, reserveBefore - missing);

        // Out of ammunition: one click a press, no shot.
        weapon.bulletsLeft = 0;
        weapon.ammo = 0;
        const int clicksBefore = Clicks();
        for (int press = 1; press <= 2; ++press) {
            weapon.rig.fireHold = true;
            world.RunFrames(5);
            weapon.rig.fireHold = false;
            world.RunFrames(2);
            EXPECT_EQ(Clicks() - clicksBefore, press);
        }
        EXPECT_EQ(weapon.bulletsLeft, 0);
    }
}

}  // namespace

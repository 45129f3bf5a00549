#pragma once

/// The fixed map between the guns on sale and the inventory's slots: slot 0 is empty hands, gun n lives
/// in slot n + 1 (assault guns 0..18 in slots 1..19, sniper rifles 19..24 in slots 20..25), and the melee
/// and special weapons follow from slot 26, the grenade last.
namespace WeaponSlots {
inline constexpr int kEmptyHands = 0;
inline constexpr int kGuns = 25;
inline constexpr int kAssaultGuns = 19;
inline constexpr int kFirstSniperSlot = kAssaultGuns + 1;
inline constexpr int kLastSniperSlot = kGuns;

constexpr int OfGun(int gun) {
    return gun + 1;
}
constexpr int GunOf(int slot) {
    return slot - 1;
}
constexpr bool IsGun(int gun) {
    return gun >= 0 && gun < kGuns;
}
constexpr bool IsSniperSlot(int slot) {
    return slot >= kFirstSniperSlot && slot <= kLastSniperSlot;
}
}  // namespace WeaponSlots

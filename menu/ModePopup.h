#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class Image;

/// The pop-up of the level-complete screen that invites the player to try a newly opened mode or a gun:
/// its show operations label the screen's try buttons, whose press returns to the main menu with the
/// try request set.
class ModePopup : public Behaviour {
public:
    Ref<Image> _modeImage, _weaponImage;
    /// The pop-up's panels; `EnablePanel` hides them all and shows one.
    Ref<GameObject> sniper, coverStrike, TDM, freeForAll, BR, weapon, loading;
    /// Mode pictures: 0 Sniper, 1 Riziz Irazod, 2 TDM, 3 FFA, 4 BR; gun pictures by gun index.
    std::vector<std::string> modeSprites, weaponSprites;
    int seenIndex = 0;
    /// The level-complete screen's try buttons (the screen points them at its own).
    Ref<Button> tryNewModeButton, tryNewWeaponButton;

    void ShowSniperPopup();
    void ShowCoverStrikePopup();
    void ShowTDMPopup();
    void ShowFreeForAllPopup();
    void ShowBRPopup();
    /// Gun `index` by its display name.
    void ShowWeaponPopup(int index, const std::string& name);

    void _CloseButton();
    void _TrySniperModeButton();
    void _TryCoverStrikeModeButton();
    void _TryTDMModeButton();
    void _TryFreeForAllModeButton();
    void _TryBRModeButton();
    void _TryWeaponModeButton();
    void EnablePanel(const Ref<GameObject>& panel);
    /// Only the loading panel, the small top banner, and the main menu loads.
    void EnableLoading();

private:
    /// The try listeners last put on the buttons: a later show replaces them, so a button does what its
    /// label says.
    int modeListener = 0;
    int weaponListener = 0;

    void ShowModePopup(const char* modeLabel, void (ModePopup::*tryHandler)(), int picture);
    void SetPicture(const Ref<Image>& image, const std::vector<std::string>& sprites, int index);
};

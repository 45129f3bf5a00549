/*
 * Adds the popup component to the shade and points the level-end hooks at it, so the code that
 * ends a level can ask for a weapon or mode popup without knowing the menu class. A mode request
 * passes through one switch to the matching show method.
 */
#include <string>

#include "campaign/GameManager.h"
#include "campaign/screens/CompletePopups.h"
#include "campaign/screens/LevelEndHooks.h"
#include "menu/ModePopup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {
// Gives null for a missing object as well as for one without a button.
Ref<Button> ButtonOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

void ShowMode(ModePopup& popup, CompletePopup mode) {
    switch (mode) {
        case CompletePopup::Sniper:
            popup.ShowSniperPopup();
            break;
        case CompletePopup::CoverStrike:
            popup.ShowCoverStrikePopup();
            break;
        case CompletePopup::TDM:
            popup.ShowTDMPopup();
            break;
        case CompletePopup::FreeForAll:
            popup.ShowFreeForAllPopup();
            break;
        case CompletePopup::BR:
            popup.ShowBRPopup();
            break;
        // None and Weapon show nothing here; a weapon needs a gun number and name and has its own
        // hook.
        default:
            break;
    }
}
}  // namespace

void CompletePopups::WireMenuPopup(GameManager& manager, GameObject& shade) {
    auto& popup = shade.AddComponent<ModePopup>();
    popup.tryNewModeButton = ButtonOf(manager.hud.tryNewModeButton);
    popup.tryNewWeaponButton = ButtonOf(manager.hud.tryNewWeaponButton);
    // The hooks are not owned by the popup and can outlive it, so they hold a Ref and test it at
    // each call.
    Ref<ModePopup> shown = &popup;
    LevelEndHooks::showWeaponPopup = [shown](int gun, const std::string& name) {
        if (shown) shown->ShowWeaponPopup(gun, name);
    };
    LevelEndHooks::showModePopup = [shown](CompletePopup mode) {
        if (shown) ShowMode(*shown, mode);
    };
}

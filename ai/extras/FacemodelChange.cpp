/*
 * Decides at start whether the soldier wears a themed face, by looking up the current mode's
 * remote switch. `SwitchKey` turns the mode number into a key, and the answer leads either to one
 * random model or to none.
 */
#include "ai/extras/FacemodelChange.h"

#include <array>

#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Random.h"

namespace CombatAI {

const char* FacemodelChange::SwitchKey(int mode) {
    static constexpr std::array<const char*, 6> kKeys = {"Assault_Mode_Skibidi", "Sniper_Mode_Skibidi",
                                                         "TDM_Mode_Skibidi",     "FreeForAll_Mode_Skibidi",
                                                         "BR_Mode_Skibidi",      "Cover_Mode_Skibidi"};
    // Mode 5 gives the last key; 6 or -1 gives null, and `Start` then leaves the models as the
    // scene set them.
    if (mode < 0 || mode >= static_cast<int>(kKeys.size())) return nullptr;
    return kKeys[static_cast<std::size_t>(mode)];
}

void FacemodelChange::Start() {
    const char* key = SwitchKey(LevelSelectionNew::modeSelection);
    if (!key) return;
    // Stays off when there is no remote manager, so the models get hidden.
    bool on = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, on, "");
    if (on)
        ActivateRandomToyModel();
    else
        HideAll();
}

void FacemodelChange::HideAll() {
    for (const Ref<GameObject>& model : toyModels)
        if (model) model->SetActive(false);
}

void FacemodelChange::ActivateRandomToyModel() {
    if (toyModels.empty()) return;
    // Clears models that were already active, or two faces could show at once.
    HideAll();
    const Ref<GameObject>& chosen =
        toyModels[static_cast<std::size_t>(Random::Range(0, static_cast<int>(toyModels.size())))];
    if (chosen) chosen->SetActive(true);
}

}  // namespace CombatAI

/*
 * Compares modes only at the moment of enabling, so a later change of the chosen mode shows at the
 * next enable.
 */
#include "menu/ModeTypeDisabler.h"

#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"

void ModeTypeDisabler::OnEnable() {
    if (mode != LevelSelectionNew::modeSelection) gameObject().SetActive(false);
}

/*
 * Reports one sound to the current controller on starting, except in assault mode or when there is
 * no controller.
 */
#include "ai/senses/SoundMaker.h"

#include "ai/core/ControllerScript.h"
#include "menu/LevelSelectionNew.h"

namespace CombatAI {

void SoundMaker::Start() {
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) return;
    if (ControllerScript* controller = ControllerScript::currentController.get())
        controller->CreateSound(transform().position(), radius, teamsThatShouldHear);
}

}  // namespace CombatAI

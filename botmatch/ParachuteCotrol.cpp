#include "botmatch/ParachuteCotrol.h"

#include "campaign/screens/CutSceneAssaultHandler.h"

void ParachuteCotrol::SkipCutScene() {
    if (parachutistBody) parachutistBody->SetIsKinematic(true);
    for (const Ref<GameObject>& shown : {parachutist, skipButton, movingScreen, particles})
        if (shown) shown->SetActive(false);
    // The campaign plays the same intro: skipping it starts the level (no handler outside it).
    if (CutSceneAssaultHandler* handler = CutSceneAssaultHandler::instance.get()) handler->SkipDropIntro();
}

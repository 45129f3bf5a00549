#include "botmatch/ParachuteCotrol.h"

void ParachuteCotrol::SkipCutScene() {
    if (parachutistBody) parachutistBody->SetIsKinematic(true);
    for (const Ref<GameObject>& shown : {parachutist, skipButton, movingScreen, particles})
        if (shown) shown->SetActive(false);
}

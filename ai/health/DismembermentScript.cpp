/*
 * On the death message, checks the damage its hit box took this frame and, if it is above the
 * minimum, swaps the part's materials and creates the wound effect.
 */
#include "ai/health/DismembermentScript.h"

#include "ai/health/HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"

namespace CombatAI {

const MessageTable& DismembermentScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("OnAIDeath", &DismembermentScript::OnAIDeath)});
    return table;
}

void DismembermentScript::OnAIDeath() {
    if (!isEnabled || !myHitBox || myHitBox->DamageTakenThisFrame() <= damageMinimum) return;
    if (myRenderer) myRenderer->SetMaterials(materialSet);
    // The materials are already swapped, so a part without an effect still looks torn.
    if (effect.empty()) return;
    Transform* spawn = effectSpawn.get();
    // Without a spawn point the effect uses this object's own position and rotation, and is not
    // parented.
    const Vector3 at = spawn ? spawn->position() : transform().position();
    const Quaternion turn = spawn ? spawn->rotation() : transform().rotation();
    GameObject* made = Instantiate(effect, at, turn);
    if (made && spawn && shouldParentEffectToSpawn) made->transform().SetParent(spawn, true);
}

}  // namespace CombatAI

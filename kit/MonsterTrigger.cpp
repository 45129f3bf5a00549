/*
 * Two ways to keep characters hidden until needed: Start switches the whole list off, and a
 * player's touch or a named message switches it on again.
 */
#include "kit/MonsterTrigger.h"

#include "platform/physics/Collider.h"

namespace {
void ShowAll(const std::vector<Ref<GameObject>>& npcs, bool shown) {
    // Characters that no longer exist are skipped.
    for (const Ref<GameObject>& npc : npcs)
        if (GameObject* each = npc.get()) each->SetActive(shown);
}
}  // namespace

void MonsterTrigger::Start() {
    ShowAll(npcsToTrigger, false);
}

void MonsterTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    ShowAll(npcsToTrigger, true);
    Object::Destroy(&gameObject());
}

void MonsterItemTrap::Start() {
    ShowAll(npcsToTrigger, false);
}

void MonsterItemTrap::ActivateObject() {
    ShowAll(npcsToTrigger, true);
}

// Builds on the base table, so inherited messages keep working beside the new one.
const MessageTable& MonsterItemTrap::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("ActivateObject", &MonsterItemTrap::ActivateObject)});
    return table;
}

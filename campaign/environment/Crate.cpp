#include "campaign/environment/Crate.h"

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Environment {

void Crate::OnTriggerEnter(Collider& other) {
    // Found once: the crate goes before anything else can touch it.
    if (!other.gameObject().CompareTag("Player") || !gameObject().activeInHierarchy()) return;
    gameObject().SetActive(false);
    if (GameManager* manager = GameManager::Instance.get()) manager->ShowSecretReward();
}

}  // namespace Environment

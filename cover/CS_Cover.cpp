/*
 * Marks the first tagged part's enemy with isCoverAvailable, which its Arrive, Reload and Fire
 * read, then switches off; isHit bars a second claim.
 */
#include "cover/CS_Cover.h"

#include "cover/CS_Enemy.h"
#include "cover/CS_HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace CoverStrike {

void CS_Cover::OnTriggerEnter(Collider& other) {
    if (isHit || !other.gameObject().CompareTag("HitBox")) return;
    auto* part = other.gameObject().GetComponent<CS_HitBox>();
    if (!part || !part->_enemy) return;
    isHit = true;
    part->_enemy->isCoverAvailable = true;
    gameObject().SetActive(false);
}

}  // namespace CoverStrike

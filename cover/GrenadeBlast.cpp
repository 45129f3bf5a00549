/*
 * Damages the player once when the blast starts, then lets the object expire.
 */
#include "cover/GrenadeBlast.h"

#include "cover/Player.h"
#include "platform/core/GameObject.h"
#include "player/FPSPlayer.h"

namespace CoverStrike {

void GrenadeBlast::Start() {
    GameObject::Destroy(gameObject(), lifeTime);
    const Player* player = Player::Instance.get();
    FPSPlayer* body = player ? player->_fpsPlayer.get() : nullptr;
    if (!body || radius <= 0.0f || body->hitPoints <= 0.0f) return;
    const float distance = Vector3::Distance(body->transform().position(), transform().position());
    if (distance >= radius) return;
    // Linear falloff: at 2 m of a 5 m radius, 15 damage becomes 15 * 0.6 = 9.
    body->ApplyDamage(damage * (1.0f - distance / radius));
}

}  // namespace CoverStrike

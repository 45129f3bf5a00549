#include "cover/CS_Bullet.h"

#include "ai/guns/AIShotPool.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace CoverStrike {

const MessageTable& CS_Bullet::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("SetTimeToDestroy", &CS_Bullet::SetTimeToDestroy)});
    return table;
}

// One removal per hand-out, scheduled as it appears: the life time counts from its first frame without
// a timed call scheduled every frame.
void CS_Bullet::OnEnable() {
    Invoke("SetTimeToDestroy", maxLifeTime);
}

void CS_Bullet::Update() {
    transform().SetPosition(transform().position() + transform().forward() * (speed * Time::deltaTime));
}

void CS_Bullet::OnDisable() {
    CancelInvoke("SetTimeToDestroy");
}

// Back to the pool (a bullet made outside the pool is destroyed).
void CS_Bullet::SetTimeToDestroy() {
    CombatAI::AIShotPool::Release(gameObject());
}

}  // namespace CoverStrike

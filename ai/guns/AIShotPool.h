#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;

namespace CombatAI {

/// The scene's rings of soldiers' bullets and muzzle flashes: copies of a template built when the guns
/// start, handed out in rotation, so gunfire costs no allocation once the fight is on. When every copy of
/// a ring is out the oldest is taken over (switched off and on, which ends its old timers).
class AIShotPool : public Behaviour {
public:
    /// The pool of the running scene; `Get` makes one when the scene has none.
    static Ref<AIShotPool> instance;
    static AIShotPool& Get();

    /// The most copies one ring holds, however many guns ask.
    int maxRingSize = 2048;

    void Awake() override;
    void OnDestroy() override;

    /// Grows the ring of `templateName` by `count` copies (up to `maxRingSize`); false when no template has
    /// that name.
    bool Reserve(std::string_view templateName, int count);
    /// The next copy of `templateName`, active at the pose; nullptr for a template with no ring.
    GameObject* Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation);
    /// Puts a copy back (switched off, under the pool); an object that is not a pooled copy is destroyed.
    static void Release(GameObject& shot);
    /// The first copy of the ring of `templateName` (what its copies carry), or nullptr.
    const GameObject* FirstCopy(std::string_view templateName) const;
    /// How many copies the ring of `templateName` holds.
    int RingSize(std::string_view templateName) const;

private:
    struct Ring {
        std::string templateName;
        int next = 0;
        std::vector<Ref<GameObject>> copies;
    };
    Ring* FindRing(std::string_view templateName);
    const Ring* FindRing(std::string_view templateName) const;
    std::vector<Ring> rings;
};

/// Marks a copy that belongs to the shot pool.
class PooledShot : public Component {};

}  // namespace CombatAI

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// The helicopter's projectiles and their impact effects, made once and reused: each template has a ring
/// of copies waiting switched off under the pool's object; taking one when every copy is out takes over
/// the oldest. So a burst of fire makes nothing new.
class HeliShotPool : public Behaviour {
public:
    /// Adds `count` copies of the template to its ring (made switched off).
    void Fill(const std::string& templateName, int count);
    /// The next copy of the template, switched on at the pose; nullptr when the template has no ring.
    GameObject* Take(std::string_view templateName, const Vector3& position, const Quaternion& rotation);
    /// Puts a copy back (switched off, waiting under the pool).
    static void Return(GameObject& copy) { copy.SetActive(false); }
    /// The copies of a template's ring (for checks).
    int RingSize(std::string_view templateName) const;

private:
    struct Ring {
        std::string templateName;
        std::vector<Ref<GameObject>> copies;
        std::size_t next = 0;
    };
    Ring* RingOf(std::string_view templateName);
    std::vector<Ring> rings;
};

/*
 * Answers the weapon effects' questions about a hit: its surface, whether the burst is turned, how
 * loud it is, whether a mark may stay and how to scale that mark's holder. The public functions
 * keep no changing state and do not call one another, so they can be used in any order.
 */
#include "player/weapons/effects/SurfaceRules.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace SurfaceRules {

namespace {
constexpr int kCharacterLayer = 13;
constexpr int kNoMarkLayer = 9;
constexpr float kUnitScaleTolerance = 1e-10f;

bool Scaled(const Vector3& scale) {
    // The tolerance applies to a squared length, so a scale may differ from one by about 0.00001
    // before it counts as scaled.
    return (scale - Vector3::one).sqrMagnitude() >= kUnitScaleTolerance;
}

Vector3 Reciprocal(const Vector3& scale) {
    // A zero axis has no reciprocal and gives 1, which avoids an infinite scale.
    auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}
}  // namespace

Surface OfTag(std::string_view tag) {
    static constexpr std::array<std::pair<std::string_view, Surface>, 8> kTags = {{
        {"Stone", Surface::Stone},
        {"Dirt", Surface::Dirt},
        {"Metal", Surface::Metal},
        {"Water", Surface::Water},
        {"Wood", Surface::Wood},
        {"Glass", Surface::Glass},
        {"Flesh", Surface::Flesh},
        {"HitBox", Surface::Flesh},
    }};
    for (const auto& [name, surface] : kTags)
        if (name == tag) return surface;
    return Surface::Other;
}

bool ReaimsParticles(Surface surface) {
    return surface == Surface::Stone || surface == Surface::Dirt || surface == Surface::Metal ||
           surface == Surface::Wood;
}

float ImpactVolume(bool npcAttack, bool offhandMelee, int projectileCount, bool semiAuto) {
    // The order decides: an NPC attack with 8 projectiles gives 1.0, while the player's gives 0.2
    // even from a semi-automatic gun.
    if (npcAttack || offhandMelee) return 1.0f;
    if (projectileCount > 1) return 0.2f;
    return semiAuto ? 1.0f : 0.8f;
}

bool TakesMark(const RaycastHit& hit) {
    if (!hit.collider) return false;
    const GameObject& object = *hit.gameObject();
    if (object.layer == kNoMarkLayer || object.layer == kCharacterLayer) return false;
    static constexpr std::array<std::string_view, 5> kUnmarked = {"NoHitMark", "PickUp", "Flesh", "Usable",
                                                                  "Water"};
    for (std::string_view tag : kUnmarked)
        if (object.tag == tag) return false;
    return true;
}

Vector3 HolderScale(const Transform& parent) {
    // The first scaled level wins and the two are not combined: a parent at (2, 1, 4) gives (0.5,
    // 1, 0.25) whatever the grandparent's scale.
    if (Scaled(parent.localScale())) return Reciprocal(parent.localScale());
    if (const Transform* grand = parent.parent(); grand && Scaled(grand->localScale()))
        return Reciprocal(grand->localScale());
    return Vector3::one;
}

int BurstCount(float rate) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; a plain cast would cut 3.9 down to
    // 3.
    return static_cast<int>(std::nearbyint(rate));
}

}  // namespace SurfaceRules

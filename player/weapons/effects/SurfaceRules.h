#pragma once
#include <string_view>

#include "platform/math/Vector3.h"

struct RaycastHit;
class Transform;

/// What a bullet hit is made of, read from its object's tag.
enum class Surface { Stone, Dirt, Metal, Water, Wood, Glass, Flesh, Other };

/// The rules of the weapon effects that depend on nothing but the hit: surface, re-aimed bursts, the
/// impact's loudness and whether a mark may stay.
namespace SurfaceRules {
/// The surface of a tag: the seven surface tags, a soldier's hit box as flesh, anything else Other.
Surface OfTag(std::string_view tag);
/// Whether the surface's impact particles fly out along the hit normal (stone, dirt, metal, wood).
bool ReaimsParticles(Surface surface);
/// The impact's volume: full for others' shots and off-hand swings, then by the player's gun (quiet
/// pellets, full single shots, a little under for automatic fire).
float ImpactVolume(bool npcAttack, bool offhandMelee, int projectileCount, bool semiAuto);
/// Whether a bullet mark may be left where the ray hit (never on characters, pickups, flesh or water).
bool TakesMark(const RaycastHit& hit);
/// The scale a mark holder parented under `parent` needs so the mark keeps its world size: the
/// reciprocal of the parent's own scale, else of the grandparent's, else one.
Vector3 HolderScale(const Transform& parent);
/// The nearest whole number of a burst's rate, halves to even.
int BurstCount(float rate);
}  // namespace SurfaceRules

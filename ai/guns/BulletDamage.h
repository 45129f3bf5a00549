#pragma once
#include <cstdint>

namespace CombatAI {

/// What a soldier's bullet damage is made from: the player's level count, the "Difficulty" setting and
/// the remote tuning of Assault damage. Read once when a gun starts, so no shot reads the store.
struct BulletDamageInputs {
    int levelCount = 0;
    float difficulty = 0.0f;
    std::int64_t remoteDamage = 0;
};

/// The damage rules of the soldiers' bullets by game mode.
class BulletDamage {
public:
    /// The store's level count and difficulty, and the remote value (cached for the run once the fetched
    /// values are live; before that the built-in default is read each time).
    static BulletDamageInputs ReadInputs();
    /// The damage of one bullet whose template says `templateDamage`, in `mode`.
    static float ForMode(int mode, float templateDamage, const BulletDamageInputs& in);
    /// The Assault rule: level count ÷ (70 − difficulty) + a remote bonus of 1 to 30. A difficulty of 69
    /// or more divides by 1, never by zero or a negative number.
    static float Assault(const BulletDamageInputs& in);
    /// Forgets the cached remote value (start of a run).
    static void Reset();
};

}  // namespace CombatAI

#pragma once

/// How the friction or bounciness of two touching colliders is combined. When the two colliders ask for
/// different rules, the later one in this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

/// The surface of a collider: how it slides and bounces against others.
struct PhysicMaterial {
    /// Coulomb friction coefficient: 0 is ice, 1 is rubber on concrete.
    float friction = 0.6f;
    /// 0 keeps no energy in a bounce, 1 keeps all of it.
    float bounciness = 0.0f;
    /// Rule for the pair's friction.
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    /// Rule for the pair's bounciness.
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// The value two surfaces use together under their combine rules.
    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
};

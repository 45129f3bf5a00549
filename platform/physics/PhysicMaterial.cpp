/*
 * Merges the friction or bounciness of two surfaces into one value, choosing the rule by
 * enumerator order.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    // Relies on the enum's order: 0.6 with Average against 0.2 with Multiply gives 0.12.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

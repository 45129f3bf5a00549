#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

class Material;

/// Tints the muzzle flash by the family of the gun in hand; a sniper rifle keeps the last tint.
class ChangeMuzzleFlashColor : public Behaviour {
public:
    Color _mpColor = Color(1.0f, 0.85f, 0.55f, 1.0f);
    Color _csmColor = Color(1.0f, 0.6f, 0.3f, 1.0f);
    Color _m4Color = Color(1.0f, 0.75f, 0.4f, 1.0f);
    Color _akColor = Color(1.0f, 0.5f, 0.2f, 1.0f);
    std::vector<std::shared_ptr<Material>> _materials;
    /// The tint in use.
    Color _color = Color::white;

    void FixedUpdate() override;

    /// The tint for gun `index`, or `current` for guns of no family.
    Color TintFor(int index, const Color& current) const;
};

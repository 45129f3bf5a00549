#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

class Material;

namespace Environment {

/// The mode's tint of the scenery: the Assault, the Sniper (and bot-match) or the cover-mode colour, put
/// on the listed materials and as the scene's ambient light when enabled.
class Example : public Behaviour {
public:
    Color _CSColor = Color::white;
    Color _SniperColor = Color::white;
    Color _AssaultColor = Color::white;
    std::vector<std::shared_ptr<Material>> environmentMaterials;
    Color _color = Color::white;
    void OnEnable() override;
};

}  // namespace Environment

/*
 * Chooses one colour from the selected mode, then writes it to the materials and the ambient
 * light.
 */
#include "campaign/environment/Example.h"

#include "menu/LevelSelectionNew.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace Environment {

void Example::OnEnable() {
    // A mode that matches no branch leaves _color at its earlier value, white by default.
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::ASSAULT)
        _color = _AssaultColor;
    else if (mode >= LevelSelectionNew::SNIPER && mode <= LevelSelectionNew::BR)
        _color = _SniperColor;
    else if (mode == LevelSelectionNew::COVERSTRIKE)
        _color = _CSColor;
    for (const std::shared_ptr<Material>& material : environmentMaterials) {
        if (material) material->color = _color;
        RenderSettings::ambientLight = _color;
    }
}

}  // namespace Environment

/*
 * On each physics step, reads the selected weapon index from the stored preferences, maps it to a
 * tint and writes that to the listed materials. It needs no weapon-change event: a new selection
 * shows at the next step.
 */
#include "player/weapons/effects/ChangeMuzzleFlashColor.h"

#include "platform/render/Material.h"
#include "platform/store/PlayerPrefs.h"

Color ChangeMuzzleFlashColor::TintFor(int index, const Color& current) const {
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return _mpColor;
        case 5:
        case 8:
        case 12:
        case 15:
            return _akColor;
        case 6:
        case 10:
        case 14:
        case 17:
            return _csmColor;
        case 7:
        case 9:
        case 11:
        case 13:
        case 16:
        case 18:
            return _m4Color;
        // Indices 0 to 18 are all listed above, so 19 selected after 5 keeps _akColor.
        default:
            return current;
    }
}

void ChangeMuzzleFlashColor::FixedUpdate() {
    _color = TintFor(PlayerPrefs::GetInt("selectedWeaponIndex"), _color);
    for (const std::shared_ptr<Material>& material : _materials)
        if (material) material->SetColor("_TintColor", _color);
}

#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Renderer;
class Transform;

/// One weapon as the player's body holds it in the third-person view: in hand, the second hand's copy,
/// slung on the back, and where its flash, smoke and shells come from.
struct MultiDimensionalWeapons {
    Ref<GameObject> weaponObject;
    Ref<GameObject> weaponObject2;
    Ref<GameObject> weaponObjectBack;
    Ref<Renderer> muzzleFlashRenderer;
    Ref<Transform> muzzleSmokePos;
    Ref<Transform> shellEjectPos;
};

/// The third-person weapon models the player's body animator shows.
class ThirdPersonWeapons : public Behaviour {
public:
    std::vector<MultiDimensionalWeapons> thirdPersonWeaponModels;
};

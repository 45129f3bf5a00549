#pragma once
#include "ai/core/BaseScript.h"

class GameObject;

namespace CombatAI {

class CustomAIBehaviour;

/// Adds to `object` the behaviour component of type `t` (not yet initiated); none for `Custom`.
CustomAIBehaviour* AddBehaviour(GameObject& object, BaseScript::AIBehaviour t);

}  // namespace CombatAI

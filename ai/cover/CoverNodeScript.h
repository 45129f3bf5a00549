#pragma once
#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A cover node placed in a level (objects tagged "Cover"). The controller lists them at wake; the
/// cover finder gives them their behaviour.
class CoverNodeScript : public Behaviour {};

}  // namespace CombatAI

#pragma once
#include "platform/core/Behaviour.h"

/// The rig's pause menu, on the camera's parent; filled in with the HUD.
class MainMenu : public Behaviour {};

#pragma once
#include "platform/math/Vector3.h"

class GameObject;
class Transform;
struct GunData;

/// Sends a shell just handed out from its ring out of the ejection port, as the weapon's shell routine
/// does once the port is placed: sized for the view, riding under the port's parent, pushed out sideways,
/// up and forward with a little randomness, then started. Answers the local push direction before force
/// (the weapon keeps it as its ejection direction).
Vector3 LaunchShell(GameObject& shell, const GunData& gun, Transform& ejectPoint, const Transform& weapon,
                    bool thirdPerson);

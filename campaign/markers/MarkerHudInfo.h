#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Texture;
class Transform;

/// How a marker's icon size follows the distance to its target.
enum class TypeHud { None = 0, Increasing = 1, Decreasing = 2 };

/// The direction arrow a marker shows while its target is off screen.
struct MarkerArrow {
    bool ShowArrow = true;
    std::shared_ptr<Texture> ArrowIcon;
    Vector3 ArrowOffset;
    /// Side of the arrow in pixels (the manager sets it from the screen width at its start).
    float ArrowSize = 30.0f;
};

/// One waypoint marker over an enemy: its icon, name, colour and the rules of when it shows.
struct MarkerHudInfo {
    std::string m_Text;
    /// The tracked object (the marker's own object unless set).
    Ref<Transform> m_Target;
    std::shared_ptr<Texture> m_Icon;
    Color m_Color = Color::white;
    /// World offset from the target of the on-screen marker.
    Vector3 Offset;
    TypeHud m_TypeHud = TypeHud::Decreasing;
    /// The largest icon side in pixels, and the distance cut-off of the size rule.
    float m_MaxSize = 50.0f;
    /// Distances within which (beyond which) the marker hides; 0 = off.
    float HideOnCloseDistance = 0.0f;
    float HideOnLargeDistance = 0.0f;
    bool ShowDistance = true;
    /// The marker starts hidden and is shown by a sight ray.
    bool ShowDynamically = false;
    /// The alpha pulses.
    bool isPalpitin = true;
    MarkerArrow Arrow;
    /// The pulse is falling.
    bool tip = false;
    bool Hide = false;
};

#pragma once
#include "platform/core/Behaviour.h"

class GameObject;

/// Settings for a whole UI subtree: its alpha (fading panels), whether its controls can be used, and
/// whether it catches pointers at all. Groups multiply down the hierarchy unless one ignores its parents.
class CanvasGroup : public Behaviour {
public:
    /// Multiplies the alpha of everything below, 0..1.
    float alpha = 1.0f;
    /// When false, no control below can be used.
    bool interactable = true;
    /// When false, nothing below is hit by pointers (pointers reach what lies beneath).
    bool blocksRaycasts = true;
    /// Starts the chain afresh here (parents' groups have no effect below).
    bool ignoreParentGroups = false;

    /// The product of the enabled groups' alphas from `object` up.
    static float AlphaOf(const GameObject& object);
    /// Whether the enabled groups from `object` up let its controls be used, and let pointers hit it.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

/// Clips the drawing and the pointer hits of everything below to this object's rectangle (scroll views).
class RectMask : public Behaviour {};

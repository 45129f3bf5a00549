#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

/// Builds small UI trees on a 1280 x 720 screen, at a canvas scale of 1.
struct UiTestScene {
    /// The screen the trees are laid out for (call after the test world has reset the statics).
    static void UseTestScreen() { Screen::SetResolution(1280, 720, false); }

    static Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = GameObject::Create(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.referenceResolution = {1280, 720};
        object.AddComponent<RectTransform>();
        return canvas;
    }

    /// A child with a rectangle of `size` whose bottom-left corner sits at `corner` of its parent.
    static GameObject& Element(GameObject& parent, const std::string& name, Vector2 corner, Vector2 size,
                               bool withImage = true) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        if (withImage) object.AddComponent<Image>();
        return object;
    }
};

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RectTransform;

/// One mode's level list window: it opens by growing to its full width (then scrolls its content to
/// the focused row) and closes by shrinking; opening one closes the window opened before.
class LevelSelectionSizeToggle : public Behaviour {
public:
    enum class state { shrinked = 0, streching = 1, streched = 2, shrinking = 3, focusing = 4 };
    /// No row to scroll to.
    static constexpr float kNoFocus = -99999.0f;
    /// Height of a row of cards and the first row's offset.
    static constexpr float kRowHeight = 108.0f;
    static constexpr float kFirstRow = 10.0f;

    state currentState = state::shrinked;
    float realWidth = 0.0f;
    float lerpAmount = 0.0f;
    float step = 0.045f;
    Ref<RectTransform> rect, rectParent;
    float focusTarget = kNoFocus;
    /// The scrolled content.
    Ref<RectTransform> selectionContent;
    /// How far the content can scroll up (a list whose page fits the window does not scroll).
    float contentTravel = 1e9f;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void OnClick();
    void Focus(int row);
    void SetFocusTarget(int row);
    void CloseView();
    /// Fully open (grown, focused or not).
    bool IsOpen() const { return currentState == state::streched || currentState == state::focusing; }

private:
    void MoveContent();
    void SetWidth(float fraction);
    void Advance(float amount, state done);
};

/*
 * Animates one level list window as a small state machine. OnClick, Focus and CloseView set the
 * state and restart lerpAmount; FixedUpdate then moves width and content step by step until
 * Advance enters the next state. One window is remembered as open for all instances, and its close
 * action sits in MainMenuManager::LastLevelToggle, so opening one shrinks another. Start must have
 * measured the full width first, since widths are fractions of it.
 */
#include "menu/LevelSelectionSizeToggle.h"

#include <algorithm>

#include "menu/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/RectTransform.h"

namespace {
// The window whose close action `MainMenuManager::LastLevelToggle` holds.
Ref<LevelSelectionSizeToggle>& OpenWindow() {
    // Created on first use, so it doesn't depend on the initialisation order of other statics.
    static Ref<LevelSelectionSizeToggle> window;
    return window;
}

[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LevelSelectionSizeToggle", [] { OpenWindow() = nullptr; }), true);

float RowTarget(int row) {
    // Row 2 gives 2 * 108 + 10 = 226.
    return static_cast<float>(row) * LevelSelectionSizeToggle::kRowHeight +
           LevelSelectionSizeToggle::kFirstRow;
}
}  // namespace

void LevelSelectionSizeToggle::Start() {
    if (!rect) rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // The full width must be saved before the next line collapses the window.
    realWidth = rect->sizeDelta.x;
    rect->sizeDelta.x = 0.0f;
}

void LevelSelectionSizeToggle::OnClick() {
    Ref<LevelSelectionSizeToggle>& open = OpenWindow();
    // This window is left out: its own close action would set shrinking, and the test below would
    // then open it again.
    if (open && open.get() != this && MainMenuManager::LastLevelToggle) MainMenuManager::LastLevelToggle();
    // A window that is growing or open closes; one that is closed or closing opens from the top of
    // its content.
    if (currentState == state::streching || IsOpen()) {
        currentState = state::shrinking;
        MainMenuManager::LastLevelToggle = nullptr;
        open = nullptr;
    } else {
        if (selectionContent) {
            selectionContent->gameObject().SetActive(true);
            selectionContent->anchoredPosition.y = 0.0f;
        }
        currentState = state::streching;
        Ref<LevelSelectionSizeToggle> self = this;
        MainMenuManager::LastLevelToggle = [self] {
            if (self) self->CloseView();
        };
        open = self;
    }
    lerpAmount = 0.0f;
}

void LevelSelectionSizeToggle::FixedUpdate() {
    switch (currentState) {
        case state::streching:
            // Advance adds the step afterwards, so it is counted in here already. At 0.045 a tick,
            // full width is reached on tick 23.
            SetWidth(std::min(lerpAmount + step, 1.0f));
            Advance(step, focusTarget == kNoFocus ? state::streched : state::focusing);
            break;
        case state::focusing:
            // A card chosen while the window still grows opens it the rest of the way.
            SetWidth(1.0f);
            // Three times the normal pace: 0.135 a tick ends the slide on tick 8.
            Advance(3.0f * step, state::streched);
            break;
        case state::shrinking:
            SetWidth(1.0f - std::min(lerpAmount + step, 1.0f));
            Advance(step, state::shrinked);
            break;
        default:
            break;
    }
}

void LevelSelectionSizeToggle::Advance(float amount, state done) {
    lerpAmount += amount;
    // Runs before lerpAmount is reset, so the last tick moves the content with full weight. A
    // closing window keeps its content still.
    if (currentState != state::shrinking) MoveContent();
    if (lerpAmount >= 1.0f) {
        lerpAmount = 0.0f;
        currentState = done;
    }
}

// The content slides toward the focused row; with no row to focus it stays where it is.
void LevelSelectionSizeToggle::MoveContent() {
    if (!selectionContent || focusTarget == kNoFocus) return;
    Vector2& position = selectionContent->anchoredPosition;
    // A target of 226 with a travel of 200 stops at 200, so the list doesn't slide past its end.
    const float target = std::min(focusTarget, contentTravel);
    position.x = 0.0f;
    // Covers a growing share of the distance left; at weight 1 the content lands on the target.
    position.y += (target - position.y) * std::clamp(lerpAmount, 0.0f, 1.0f);
}

void LevelSelectionSizeToggle::SetWidth(float fraction) {
    if (rect) rect->sizeDelta.x = realWidth * std::clamp(fraction, 0.0f, 1.0f);
}

void LevelSelectionSizeToggle::Focus(int row) {
    currentState = state::focusing;
    focusTarget = RowTarget(row);
    lerpAmount = 0.0f;
}

void LevelSelectionSizeToggle::SetFocusTarget(int row) {
    focusTarget = RowTarget(row);
}

void LevelSelectionSizeToggle::CloseView() {
    // The record of the open window is left alone, because OnClick, which runs this through
    // LastLevelToggle, rewrites it straight afterwards.
    currentState = state::shrinking;
    lerpAmount = 0.0f;
}

void LevelSelectionSizeToggle::OnDisable() {
    Ref<LevelSelectionSizeToggle>& open = OpenWindow();
    // Another window may be the open one, and its close action must survive this window being
    // switched off.
    if (open.get() != this) return;
    open = nullptr;
    MainMenuManager::LastLevelToggle = nullptr;
}

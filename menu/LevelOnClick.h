#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AssaultLevelsUpdation;
class LevelSelectionNew;

/// A level card's click: the previous card's highlight goes off, this one's on, and the level its
/// number shows is selected.
class LevelOnClick : public Behaviour {
public:
    /// The card's position among its siblings, read when it starts.
    int sibling = 0;
    /// When false a click selects without highlighting.
    bool isUnlocked = true;
    bool isReady = false;
    /// The screen and pager the card belongs to (the last enabled ones when empty).
    Ref<LevelSelectionNew> screen;
    Ref<AssaultLevelsUpdation> pager;

    static constexpr float kRegisterDelay = 0.15f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    void OnClick();
    void DeSelect();
    /// Registers the card as the highlighted one when it shows the screen's next level.
    void DelayedEnable();

private:
    LevelSelectionNew* Screen() const;
    void SetHighlight(bool shown);
};

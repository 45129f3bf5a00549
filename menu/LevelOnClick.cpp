/*
 * Turns a click on a level card into a highlight and a level choice. The screen's lastLevel holds
 * the deselect action of the highlighted card, so a click runs the previous action before it
 * stores its own, and cards need no links to one another. A card enabled again after its start may
 * register itself the same way, after a short delay. The level passed on comes from the card's
 * number text, not from its sibling position.
 */
#include "menu/LevelOnClick.h"

#include <charconv>
#include <string>

#include "foundation/AudioManager.h"
#include "menu/AssaultLevelsUpdation.h"
#include "menu/CardChildren.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// The whole text as a whole number, or false.
bool ReadNumber(const std::string& text, int& number) {
    // "12" is accepted as 12. "12a" stops before the end and is refused, though number then
    // already holds 12, so callers must go by the return value.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty();
}
}  // namespace

const MessageTable& LevelOnClick::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DelayedEnable", &LevelOnClick::DelayedEnable)});
    return table;
}

LevelSelectionNew* LevelOnClick::Screen() const {
    return screen ? screen.get() : LevelSelectionNew::Instance.get();
}

void LevelOnClick::Start() {
    // Zero-based, unlike the level numbers; DelayedEnable adds 1 before comparing.
    sibling = gameObject().transform().GetSiblingIndex();
    if (Button* button = gameObject().GetComponent<Button>()) {
        Ref<LevelOnClick> self = this;
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // Until this is set, OnEnable schedules nothing, so DelayedEnable can't run with a sibling
    // position not yet read.
    isReady = true;
}

void LevelOnClick::OnEnable() {
    if (isReady) Invoke("DelayedEnable", kRegisterDelay);
}

void LevelOnClick::OnDisable() {
    SetHighlight(false);
    CancelInvoke("DelayedEnable");
}

void LevelOnClick::DelayedEnable() {
    LevelSelectionNew* shown = Screen();
    // The card at position 4 registers when currentUnlocked is 5.
    if (!shown || sibling + 1 != shown->currentUnlocked) return;
    Ref<LevelOnClick> self = this;
    shown->lastLevel = [self] {
        if (self) self->DeSelect();
    };
}

void LevelOnClick::OnClick() {
    if (AudioManager::instance) AudioManager::instance->NormalClick();
    LevelSelectionNew* shown = Screen();
    if (!shown) return;
    if (shown->lastLevel) {
        // The action is moved out and the slot emptied before the call, so the function being run
        // is not the one stored. A click on a locked card therefore leaves the slot empty.
        const LevelSelectionNew::LastLevel previous = std::move(shown->lastLevel);
        shown->lastLevel = nullptr;
        previous();
    }
    // The first page's current-level highlight goes first, so the card chosen keeps its own.
    AssaultLevelsUpdation* pages = pager ? pager.get() : AssaultLevelsUpdation::instance.get();
    if (pages) pages->DisableCurrentLevelFirst();
    if (isUnlocked) {
        SetHighlight(true);
        Ref<LevelOnClick> self = this;
        shown->lastLevel = [self] {
            if (self) self->DeSelect();
        };
    }
    const Text* number = CardChildren::Number(gameObject());
    int level = 0;
    // A card showing "8" selects index 7. Locked cards get this far too: OnLevelSelect decides
    // from the store whether the level can be played.
    if (number && ReadNumber(number->text(), level)) shown->OnLevelSelect(level - 1);
}

void LevelOnClick::DeSelect() {
    SetHighlight(false);
}

void LevelOnClick::SetHighlight(bool shown) {
    CardChildren::Show(gameObject(), AssaultLevelsUpdation::kHighlight, shown);
}

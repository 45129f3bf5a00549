#pragma once
#include <string>
#include <vector>

#include "menu/Mode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class LevelSelectionNew;
class Text;

/// The pop-up over a locked mode: it opens the mode for good after its rewarded ads, or for its price
/// in "gold" or "secretPoints".
class ModeUnlock : public Behaviour {
public:
    Ref<Image> currencyIcon;
    /// Sprite names of the two currencies.
    std::string gold, sp;
    Ref<Text> adCountText, currencyText;
    std::vector<Mode> _modes;
    /// The mode shown, taken when the pop-up is enabled.
    int index = 0;
    std::string modeName;
    /// The screen the pop-up sits on (the last enabled screen when empty).
    Ref<LevelSelectionNew> screen;

    void OnEnable() override;

    void WatchVideoButton();
    /// A rewarded ad toward mode v was watched (its count already raised).
    void CheckAdCount(int v);
    void CurrencyBuyButton();
    void CloseButton();

private:
    const Mode* Find(int mode) const;
    void ShowAdCount(const Mode& mode);
    void Opened(int mode);
};

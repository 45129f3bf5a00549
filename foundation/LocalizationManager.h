#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// A list of callbacks taking an int, each owned by a behaviour. A callback whose owner has been
/// destroyed is skipped (and dropped), as a destroyed label counts as absent.
class LocalizationContainer {
public:
    /// Adds `owner`'s callback (adding it twice makes it run twice, as with any multicast callback).
    void Add(Behaviour& owner, std::function<void(int)> callback);
    /// Removes `owner`'s most recently added callback, if any.
    void Remove(const Behaviour& owner);
    /// Callbacks of live owners.
    int Count() const;
    /// Calls every live owner's callback in the order added.
    void Invoke(int value);
    /// Removes everything.
    void Clear() { entries.clear(); }

private:
    struct Entry {
        Ref<Behaviour> owner;
        std::function<void(int)> callback;
    };
    std::vector<Entry> entries;
};

/// A font-size callback list; the same shape as the language one.
using FontSizeDelegate = LocalizationContainer;

/// The interface language, by index (4 is Arabic), and the labels that follow it.
struct LocalizationManager {
    /// The language in use; 0 until the start-up routine reads "SelectedLanguage".
    static int CurrentLangauge;
    /// Every registered label's ChangeTranslation.
    static LocalizationContainer LocalContainer;
    /// Font sizes of the menus (both start at 90) and their callback; kept for the menus' font tuning.
    static int CurrentUpgradesMinFont;
    static int CurrentMainMenuFont;
    static FontSizeDelegate MainMenuFontSizeHandler;

    /// The store key of the chosen language.
    static constexpr const char* kStoreKey = "SelectedLanguage";

    /// Switches language and tells every registered label at once.
    static void SetLanguage(int i);
    /// Switches language without telling anyone (start-up, before any label exists).
    static void SetLanguageVal(int i);
    static int GetLanguage();
    /// Lowers the menu font size to `i` when smaller, telling the font-size callbacks.
    static void SetMainMenuMinSize(int i);
    /// Tells the font-size callbacks the upgrades' minimum size.
    static void ChangeMainMenuFontSize();
    /// Both font sizes back to 90.
    static void ResetFontSizes();
    /// Everything back to its start (between tests).
    static void Reset();
};

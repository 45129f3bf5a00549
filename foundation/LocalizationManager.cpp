/*
 * Holds the current language index and the menu font sizes, and passes changes on to callbacks
 * that labels register. SetLanguage stores the index and then calls them, while SetLanguageVal
 * only stores it. Each callback is tied to its owner by a Ref, so entries of destroyed owners are
 * not called and are dropped at the next Invoke.
 */
#include "foundation/LocalizationManager.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

int LocalizationManager::CurrentLangauge = 0;
LocalizationContainer LocalizationManager::LocalContainer;
int LocalizationManager::CurrentUpgradesMinFont = 90;
int LocalizationManager::CurrentMainMenuFont = 90;
FontSizeDelegate LocalizationManager::MainMenuFontSizeHandler;

namespace {
constexpr int kStartFontSize = 90;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LocalizationManager", &LocalizationManager::Reset), true);
}  // namespace

void LocalizationContainer::Add(Behaviour& owner, std::function<void(int)> callback) {
    entries.push_back({Ref<Behaviour>(owner), std::move(callback)});
}

void LocalizationContainer::Remove(const Behaviour& owner) {
    // Searching from the end finds the newest entry first; an owner that registered twice keeps
    // the earlier one.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->owner.get() == &owner) {
            // A reverse iterator's base lies one past its element, hence the step before erasing.
            // The erase invalidates the iterators, so the loop must end here.
            entries.erase(std::next(entry).base());
            return;
        }
    }
}

int LocalizationContainer::Count() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& entry) { return bool(entry.owner); }));
}

void LocalizationContainer::Invoke(int value) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.owner; });
    // A callback may register or remove labels (a label switching on another); it changes the next call.
    const std::vector<Entry> calling = entries;
    // The owner is tested again because an earlier callback in this round may have destroyed it.
    for (const Entry& entry : calling)
        if (entry.owner) entry.callback(value);
}

void LocalizationManager::SetLanguage(int i) {
    // Set before the callbacks run, so one that calls GetLanguage already sees the new index.
    CurrentLangauge = i;
    if (LocalContainer.Count() > 0) LocalContainer.Invoke(i);
}

void LocalizationManager::SetLanguageVal(int i) {
    CurrentLangauge = i;
}

int LocalizationManager::GetLanguage() {
    return CurrentLangauge;
}

void LocalizationManager::SetMainMenuMinSize(int i) {
    // From 90, a call with 60 is stored and announced; a following 70 is ignored until
    // ResetFontSizes raises the size again.
    if (i >= CurrentMainMenuFont) return;
    CurrentMainMenuFont = i;
    if (MainMenuFontSizeHandler.Count() > 0) MainMenuFontSizeHandler.Invoke(i);
}

void LocalizationManager::ChangeMainMenuFontSize() {
    if (MainMenuFontSizeHandler.Count() > 0) MainMenuFontSizeHandler.Invoke(CurrentUpgradesMinFont);
}

void LocalizationManager::ResetFontSizes() {
    CurrentUpgradesMinFont = kStartFontSize;
    CurrentMainMenuFont = kStartFontSize;
}

void LocalizationManager::Reset() {
    CurrentLangauge = 0;
    LocalContainer.Clear();
    MainMenuFontSizeHandler.Clear();
    ResetFontSizes();
}

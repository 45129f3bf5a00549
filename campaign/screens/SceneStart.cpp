/*
 * On enable, sets day or night from the current mode's saved level, then shows either the
 * helicopter intro or the gameplay. OnSceneEnd later makes the switch from intro to gameplay.
 */
#include "campaign/screens/SceneStart.h"

#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void SceneStart::OnEnable() {
    const bool sniper = LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER;
    SetWeather(PlayerPrefs::GetInt(sniper ? MenuKeys::SniperCurrentLevel : MenuKeys::CurrentLevel));
    // Without its helicopter the intro cannot play, and the level starts as after it.
    const bool intro = HeliScene && !PlayerPrefs::HasKey("HasSeenScene") &&
                       LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT;
    Show(intro ? HeliScene : Gameplay, true);
}

void SceneStart::SetWeather(int Level) {
    // Level 12 gives 1 and is day, level 13 gives 2 and is night. Level 0 gives -1, which matches
    // no day value, so it is night.
    const int r = (Level - 1) % 10;
    const bool day = r == 0 || r == 1 || r == 3 || r == 4 || r == 6 || r == 9;
    Show(Day, day);
    Show(Night, !day);
}

void SceneStart::OnSceneEnd() {
    Show(HeliScene, false);
    Time::timeScale = 1.0f;
    // Saved only at the end, so an intro that was broken off plays again next time.
    PlayerPrefs::SetInt("HasSeenScene", 1);
    Show(Gameplay, true);
}

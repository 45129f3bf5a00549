// A layout's weather (grey fog, thunder, rain) and the hand-back after an intro cut-scene.
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "platform/math/Random.h"
#include "platform/render/Light.h"

namespace {
const Color kStormFog(0.36f, 0.36f, 0.36f, 1.0f);

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The weather repeats every ten levels: levels 3 and 8 get fog, 6 and 9 fog with thunder, 10 rain,
// and 13 is foggy again like 3. The other levels leave the fog colour and the rain objects as they
// are.
void GameManager::SetWeather(int Level) {
    switch ((Level - 1) % 10) {
        case 2:
        case 7:
            RenderSettings::fogColor = kStormFog;
            break;
        case 5:
        case 8:
            RenderSettings::fogColor = kStormFog;
            StartCoroutine("Thunder", Thunder());
            break;
        case 9:
            isRain = true;
            for (const Ref<GameObject>& rain : rainOBJs)
                Show(rain, true);
            break;
        default:
            break;
    }
}

// Lightning comes in bursts of flashes; the thunder follows each burst a little later.
Routine GameManager::Thunder() {
    Show(ThunderSounds, true);
    co_await WaitForSeconds(Random::Range(1.87f, 2.5f));
    for (;;) {
        const int flashesCount = Random::Range(3, 7);
        // One random length scales the later waits of the round. With a count of 4 it lies between
        // 1.12 and 10; a value of 3 waits about 1.6 seconds after the thunder, then 1 to 3 more.
        const float t = Random::Range(float(flashesCount) * 0.28f, float(flashesCount) * 2.5f);
        co_await WaitForSeconds(0.9f);
        AudioManager* sound = AudioManager::instance.get();
        if (sound) sound->PlayThunder();
        co_await WaitForSeconds(t / 1.88f);
        // The instance is fetched again because it may have gone while the coroutine was
        // suspended.
        if ((sound = AudioManager::instance.get())) sound->isEnabled = true;
        co_await WaitForSeconds(Random::Range(t / 3.0f, t));
    }
}

void GameManager::EnablePlayerAfterCutScene() {
    Show(normalFPS, true);
    Show(assaultControls, true);
    Show(sniperControls, false);
}

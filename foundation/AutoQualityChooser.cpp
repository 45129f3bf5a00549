/*
 * Turns a device score into a tier from 0 to 2 and applies it to view distances, quality level,
 * resolution and scene objects. ChooseTier keeps the tier in the static finalResult and SetQuality
 * reads it on enable, so the choice has to come first; otherwise tier 0 applies. The Value methods
 * overwrite single distances until SetQuality next runs.
 */
#include "foundation/AutoQualityChooser.h"

#include <algorithm>
#include <charconv>

#include "foundation/CameraCulling.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/device/GarbageCollector.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/store/PlayerPrefs.h"

int AutoQualityChooser::finalResult = 0;

namespace {

constexpr int kRefreshRate = 60;
constexpr float kReleaseDelay = 2.0f;

struct TierSettings {
    int defaultCam, nearCam, farCam, skinCam, skinFar;
    float resolutionScale;
};
// Indexed by tier, so the rows must stay in step with the clamp in SetQuality and the results of
// TierOf.
constexpr TierSettings kTiers[] = {
    {100, 30, 100, 15, 30, 0.7f},
    {100, 30, 200, 20, 70, 0.75f},
    {150, 50, 300, 40, 130, 1.0f},
};

// A field holding something other than a whole number leaves the distance as it was.
void ParseWhole(const std::string& text, int& into) {
    int value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "120" is stored, while "12m", "+12", an empty text and a
    // number too large for int are refused. "-5" passes, as no range is checked.
    if (code == std::errc() && end == text.data() + text.size() && !text.empty()) {
        into = value;
        return;
    }
    Debug::LogWarning("'" + text + "' is not a whole number");
}

[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AutoQualityChooser", [] { AutoQualityChooser::finalResult = 0; }), true);

}  // namespace

int AutoQualityChooser::TierOf(float score) {
    if (score >= 1.85f) return 2;
    if (score <= 0.88f) return 0;
    // Truncation splits the middle band: 0.95 gives 0, and 1.0 up to just below 1.85 gives 1.
    // Negative scores were already caught above.
    return static_cast<int>(score);
}

int AutoQualityChooser::ChooseTier(DeviceScore& score) {
    finalResult = TierOf(score.ScoreDevice());
    Debug::Log("quality tier " + std::to_string(finalResult));
    return finalResult;
}

int AutoQualityChooser::ChooseTier() {
    DeviceScore score = DeviceScore::Authored();
    return ChooseTier(score);
}

void AutoQualityChooser::StoredResolution(int& width, int& height) {
    width = PlayerPrefs::GetInt("Width");
    height = PlayerPrefs::GetInt("Height");
    // One missing side replaces both, so a stored width is never paired with the screen's height.
    if (width <= 0 || height <= 0) {
        width = Screen::width;
        height = Screen::height;
    }
    width = std::min(width, Screen::currentResolution.width);
    height = std::min(height, Screen::currentResolution.height);
}

void AutoQualityChooser::OnEnable() {
    int width = 0, height = 0;
    StoredResolution(width, height);
    Screen::SetResolution(width, height, true, kRefreshRate);
    SetQuality();
}

void AutoQualityChooser::SetQuality() {
    // finalResult can be set from outside, so it is clamped before it indexes kTiers.
    const int tier = std::clamp(finalResult, 0, 2);
    const TierSettings& settings = kTiers[tier];
    CameraCulling::defaultCam = settings.defaultCam;
    CameraCulling::nearCam = settings.nearCam;
    CameraCulling::farCam = settings.farCam;
    CameraCulling::skinCam = settings.skinCam;
    CameraCulling::skinFar = settings.skinFar;
    QualitySettings::SetQualityLevel(tier, true);

    int width = 0, height = 0;
    StoredResolution(width, height);
    // A stored 1920 by 1080 at tier 1 becomes 1440 by 810.
    Screen::SetResolution(static_cast<int>(static_cast<float>(width) * settings.resolutionScale),
                          static_cast<int>(static_cast<float>(height) * settings.resolutionScale), true);
    // Tier 2 keeps everything, tier 1 loses trees, glass and sfx, and tier 0 loses bushes and
    // lattice as well.
    if (tier <= 1) {
        DestroyAll(trees);
        if (tier == 0) {
            DestroyAll(bushes);
            DestroyAll(lattice);
        }
        DestroyAll(glass);
        DestroyAll(sfx);
        StartCoroutine("ReleaseMemory", ReleaseMemory());
    }

    CameraCulling::skyDome = 3600;
    // Must follow the assignments above, which also keep repeated calls from compounding. Tier 1
    // ends with defaultCam 200, nearCam 60, skinCam 100 and skinFar 350; farCam stays 200.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER) {
        // Long sight lines of the sniper levels: the near world and the characters stay visible farther.
        CameraCulling::defaultCam *= 2;
        CameraCulling::nearCam *= 2;
        CameraCulling::skinCam *= 5;
        CameraCulling::skinFar *= 5;
    }
}

void AutoQualityChooser::DestroyAll(std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& object : objects)
        if (GameObject* alive = object.get()) Object::Destroy(alive);
}

Routine AutoQualityChooser::ReleaseMemory() {
    // Counts real time, so a stopped game clock does not hold up the collection.
    co_await WaitForSecondsRealtime(kReleaseDelay);
    GarbageCollector::Collect();
}

// Stored as given, without the sniper factor.
void AutoQualityChooser::DefaultCamValue(std::string val) {
    ParseWhole(val, CameraCulling::defaultCam);
}

void AutoQualityChooser::NearCamValue(std::string val) {
    ParseWhole(val, CameraCulling::nearCam);
}

void AutoQualityChooser::FarCamValue(std::string val) {
    ParseWhole(val, CameraCulling::farCam);
}

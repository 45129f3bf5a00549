/*
 * Builds the object trees of the two startup scenes and hands their builders to the scene manager
 * under the names "PreSplash" and "Preloader". Each builder makes a canvas, fills it through the
 * small helpers below, and ends by creating the audio manager. The service objects are created
 * while "PreSplash" is built; the "Preloader" builder does not create them, so it counts on that
 * having happened earlier in the run.
 */
#include "scenes/StartupScenes.h"

#include "ads/AdServiceObjects.h"
#include "foundation/AppSettings.h"
#include "foundation/AudioManager.h"
#include "foundation/PreSplash.h"
#include "foundation/Preloader.h"
#include "foundation/SaveManager.h"
#include "foundation/services/PartnerServiceObjects.h"
#include "foundation/services/VendorServiceObjects.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The rectangle starts out stretched over its parent; a caller that wants a smaller or anchored
// one, such as the version text, overrides it afterwards.
GameObject& UiChild(GameObject& parent, const char* name) {
    auto& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<RectTransform>().Stretch();
    return child;
}

GameObject& StartupCanvas() {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    return canvas;
}

// The text fills its parent, so the middle-centre alignment puts it in the middle of whatever it
// is added to.
Text& Label(GameObject& parent, const char* name, const char* text, int size) {
    auto& label = UiChild(parent, name).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white);
    return label;
}

void BuildPreSplash() {
    StartupScenes::CreateServiceObjects();
    GameObject::Create("PreSplash").AddComponent<PreSplash>();
    auto& canvas = StartupCanvas();
    UiChild(canvas, "Background").AddComponent<Image>().SetColor(Color::black);
    Label(canvas, "Title", "OFFLINE SHOOTER", 64);
    AudioManager::Create();
}

void BuildPreloader() {
    auto& canvas = StartupCanvas();
    UiChild(canvas, "Background").AddComponent<Image>().SetColor(Color(0.08f, 0.09f, 0.11f, 1.0f));

    auto& version = UiChild(canvas, "VersionText");
    auto& versionRect = *version.GetComponent<RectTransform>();
    // Both anchors and the pivot sit in the lower right corner, which replaces the stretch from
    // UiChild with a fixed size. With the offset below, the 240 by 40 box ends 16 units left of
    // the corner and 12 above it.
    versionRect.anchorMin = versionRect.anchorMax = {1.0f, 0.0f};
    versionRect.pivot = {1.0f, 0.0f};
    versionRect.sizeDelta = {240.0f, 40.0f};
    versionRect.anchoredPosition = {-16.0f, 12.0f};
    auto& versionText = version.AddComponent<Text>();
    versionText.SetAlignment(TextAnchor::LowerRight);
    versionText.SetColor(Color::white);

    auto& busy = Label(canvas, "BusyIndicator", "", 36);
    busy.gameObject().AddComponent<ActivityIndicatorView>();

    auto& loadingAd = UiChild(canvas, "LoadingAdObject");
    loadingAd.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    // A child of the dimmed panel, so it is shown and hidden together with it.
    Label(loadingAd, "LoadingAdText", "Loading ad...", 40);
    loadingAd.SetActive(false);

    auto& blackScreen = UiChild(canvas, "BlackScreen");
    blackScreen.AddComponent<Image>().SetColor(Color::black);
    blackScreen.SetActive(false);

    auto& preloader = GameObject::Create("Preloader").AddComponent<Preloader>();
    // These links are filled in after AddComponent returns, so the component's constructor cannot
    // use them.
    preloader.identifierText = &versionText;
    preloader.LoadingAdObject = &loadingAd;
    preloader.BlackScreen = &blackScreen;
    AudioManager::Create();
}

}  // namespace

void StartupScenes::CreateServiceObjects() {
    SaveManager::Bootstrap();
    // The vendor's wrappers first; attribution, marketing, review and the ad layer then find them.
    VendorServiceObjects::Create();
    PartnerServiceObjects::Create(AppSettings::Current());
    AdServiceObjects::Create(AppSettings::Current());
}

// Register does not list this builder, so a caller has to run it or register it.
void StartupScenes::BuildMenuPlaceholder() {
    GameObject::Create("MainMenu");
    auto& canvas = StartupCanvas();
    UiChild(canvas, "Background").AddComponent<Image>().SetColor(Color(0.10f, 0.14f, 0.10f, 1.0f));
    Label(canvas, "Title", "MAIN MENU", 56);
    AudioManager::Create("mainmenuBackground");
}

void StartupScenes::Register() {
    SceneManager::RegisterScene("PreSplash", BuildPreSplash);
    SceneManager::RegisterScene("Preloader", BuildPreloader);
}

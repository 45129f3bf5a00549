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
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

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

void BuildPreSplash() {
    StartupScenes::CreateServiceObjects();
    GameObject::Create("PreSplash").AddComponent<PreSplash>();
    auto& canvas = StartupCanvas();
    UiChild(canvas, "Background").AddComponent<Image>().SetColor(Color::black);
    AudioManager::Create();
}

void BuildPreloader() {
    auto& canvas = StartupCanvas();
    UiChild(canvas, "Background").AddComponent<Image>().SetColor(Color(0.08f, 0.09f, 0.11f, 1.0f));

    auto& version = UiChild(canvas, "VersionText");
    auto& versionRect = *version.GetComponent<RectTransform>();
    versionRect.anchorMin = versionRect.anchorMax = {1.0f, 0.0f};
    versionRect.pivot = {1.0f, 0.0f};
    versionRect.sizeDelta = {240.0f, 40.0f};
    versionRect.anchoredPosition = {-16.0f, 12.0f};
    auto& versionText = version.AddComponent<Text>();
    versionText.SetColor(Color::white);

    auto& loadingAd = UiChild(canvas, "LoadingAdObject");
    loadingAd.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto& loadingLabel = UiChild(loadingAd, "LoadingAdText").AddComponent<Text>();
    loadingLabel.SetText("Loading...");
    loadingLabel.SetColor(Color::white);
    loadingAd.SetActive(false);

    auto& blackScreen = UiChild(canvas, "BlackScreen");
    blackScreen.AddComponent<Image>().SetColor(Color::black);
    blackScreen.SetActive(false);

    auto& preloader = GameObject::Create("Preloader").AddComponent<Preloader>();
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

void StartupScenes::Register() {
    SceneManager::RegisterScene("PreSplash", BuildPreSplash);
    SceneManager::RegisterScene("Preloader", BuildPreloader);
}

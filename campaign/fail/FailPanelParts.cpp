#include "campaign/fail/FailPanelParts.h"

#include "campaign/GameManager.h"
#include "campaign/fail/RevivePlayerLoading.h"
#include "campaign/screens/PanelParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
Button* ButtonNamed(const Ref<GameObject>& parent, std::string_view name) {
    if (!parent) return nullptr;
    Transform* found = parent->transform().Find(name);
    return found ? found->gameObject().GetComponent<Button>() : nullptr;
}

// The ring that empties as the offer runs out, with the seconds left inside it.
void AddCountdown(GameObject& offer, RevivePlayerLoading& countdown) {
    GameObject& ring = GameObject::Create("ReviveCountdownFill");
    ring.transform().SetParent(&offer.transform(), false);
    auto& rect = ring.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {70.0f, 70.0f};
    rect.anchoredPosition = {-400.0f, 0.0f};
    auto& fill = ring.AddComponent<Image>();
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Radial360);
    fill.SetColor(Color(0.95f, 0.75f, 0.2f, 1.0f));
    // Neither takes a touch meant for the offer's buttons beside them.
    fill.raycastTarget = false;
    countdown.fillImage = &fill;
    Text& seconds = PanelParts::Label(ring, "ReviveCountdownSeconds", "10", 34, {}, 60.0f);
    seconds.GetComponent<RectTransform>()->Stretch();
    seconds.raycastTarget = false;
    countdown.fillCount = &seconds;
}
}  // namespace

void FailPanelParts::Wire(GameManager& manager) {
    if (Button* restart = ButtonNamed(manager.levelFailPanel, "LevelFailedRestartButton")) {
        manager.failedRestartButton = restart;
        // Shown once the panel has paid the level.
        manager.failedButtons = &restart->gameObject();
        restart->gameObject().SetActive(false);
    }
    GameObject* offer = manager.revivePanel.get();
    if (!offer) return;
    if (Button* watch = ButtonNamed(manager.revivePanel, "ReviveWatchButton")) {
        manager.freeRetryVideoButton = watch;
        // Usable once the panel has paid the level and found a video to watch.
        watch->interactable = false;
    }
    auto& countdown = offer->AddComponent<RevivePlayerLoading>();
    AddCountdown(*offer, countdown);
    if (Button* decline = ButtonNamed(manager.revivePanel, "ReviveNoThanksButton")) {
        Ref<RevivePlayerLoading> declined = &countdown;
        decline->onClick.RemoveAllListeners();
        decline->onClick.AddListener([declined] {
            if (declined) declined->CloseButton();
        });
    }
}

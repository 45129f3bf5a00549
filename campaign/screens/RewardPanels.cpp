// The level-start offer of three guns, the lucky boxes, and the panels that announce a gun won.
#include <string>

#include "campaign/screens/PanelBuild.h"
#include "campaign/screens/PanelParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
using PanelBuild::Call;
using PanelParts::Button;
using PanelParts::Label;
using PanelParts::Panel;

// Shared by the gun cards and the lucky boxes. Cards 280 wide leave gaps of 50 between them, boxes
// 220 wide leave gaps of 110.
constexpr float kCardX[3] = {-330.0f, 0.0f, 330.0f};

// Relies on PanelParts::Button making the caption as the button's first child with a Text on it.
// The results are dereferenced without a check, so pass only buttons built that way.
Text& CaptionOf(GameObject& button) {
    return *button.transform().GetChild(0)->gameObject().GetComponent<Text>();
}

void StartOffer(GameManager& manager, GameObject& canvas) {
    GameObject& guns = Panel(canvas, "LevelStartGunsPanel", PanelBuild::kOfferTint);
    Label(guns, "Title", "TRY A NEW GUN FOR THIS LEVEL", 44, {0.0f, 220.0f});
    Ref<GameManager> self = &manager;
    for (std::size_t card = 0; card < 3; ++card) {
        const std::string name = "StartGunCard" + std::to_string(card + 1);
        // The inventory names each card's gun; a press picks that card's gun.
        GameObject& button = Button(
            guns, name.c_str(), "...", {kCardX[card], 40.0f},
            [self, card] {
                GameManager* m = self.get();
                PlayerWeapons* weapons = PlayerWeapons::instance.get();
                // The gun is read at the moment of the press, not when the card is built, so later
                // changes to the offer count. A negative entry means the card has no gun, and the
                // press is ignored.
                if (!m || !weapons || m->hud.gunOfferGuns[card] < 0) return;
                weapons->AssignSelectedGun(static_cast<int>(card));
                weapons->AssignRewardGunNum(m->hud.gunOfferGuns[card]);
            },
            {280.0f, 160.0f}, PanelBuild::kCardColor);
        manager.hud.gunOfferButtons[card] = &button;
        manager.hud.gunOfferTexts[card] = &CaptionOf(button);
    }
    GameObject& watch = Button(guns, "StartGunWatchButton", "WATCH", {-160.0f, -160.0f},
                               Call(manager, &GameManager::WatchStartLevelGunsAd));
    // Both buttons start hidden inside the panel, so opening the offer shows just the cards until
    // the stored pointers are used to activate them.
    watch.SetActive(false);
    GameObject& noThanks = Button(guns, "StartGunNoThanksButton", "NO THANKS", {160.0f, -160.0f},
                                  Call(manager, &GameManager::DisableLevelStartGunRewardPanel));
    noThanks.SetActive(false);
    manager.LevelStartGunsPanel = &guns;
    manager.hud.LevelStartRewardButton = &watch;
    manager.CloseLevelStartRewardBtn = &noThanks;

    // A sibling of the offer panel, not a child, so it can stay open after the offer is closed.
    // Its text is empty until filled through the hud pointer.
    GameObject& success = Panel(canvas, "StartGunSuccessPanel", PanelBuild::kWinTint);
    manager.hud.SuccessLevelStartText = &Label(success, "Text", "", 40, {0.0f, 60.0f});
    Button(success, "StartGunSuccessCloseButton", "PLAY", {0.0f, -120.0f},
           Call(manager, &GameManager::DisabeLevelStartSuccessRewardPanel));
    manager.hud.SuccessLevelStartPanel = &success;
}

void LuckyBoxes(GameManager& manager, GameObject& canvas) {
    GameObject& boxes = Panel(canvas, "LevelEndLuckyBoxPanel", PanelBuild::kOfferTint);
    Label(boxes, "Title", "LUCKY BOXES", 48, {0.0f, 270.0f});
    Label(boxes, "Hint", "Watch a video to open a box", 28, {0.0f, 215.0f});
    Ref<GameManager> self = &manager;
    for (std::size_t box = 0; box < 3; ++box) {
        const std::string name = "LuckyBox" + std::to_string(box + 1);
        // The reward picture is made before the button at the same spot, so the larger button, 220
        // against 180, draws over it and hides it completely until the button is switched off.
        GameObject& render = PanelParts::Box(boxes, (name + "Reward").c_str(), Color::white, {180.0f, 180.0f},
                                             {kCardX[box], 40.0f});
        render.SetActive(false);
        manager.hud.LevelEndRewardRender[box] = &render;
        manager.hud.LevelEndRewardText[box] =
            &Label(boxes, (name + "Text").c_str(), "", 30, {kCardX[box], -110.0f});
        // Label makes its rect 900 wide, which would overlap the neighbours 330 away; 300 leaves a
        // gap of 30 between the texts.
        manager.hud.LevelEndRewardText[box]->GetComponent<RectTransform>()->sizeDelta = {300.0f, 40.0f};
        manager.hud.LevelEndLuckyRewardButton[box] = &Button(
            boxes, (name + "Button").c_str(), "?", {kCardX[box], 40.0f},
            [self, box] {
                // The handler passes a zero-based index, while object names count from 1:
                // LuckyBox1Button sends 0.
                if (GameManager* m = self.get()) m->WatchEndReward(static_cast<int>(box));
            },
            {220.0f, 220.0f}, PanelBuild::kCardColor);
    }
    manager.hud.LevelEndLuckyBoxCloseButton =
        &Button(boxes, "LuckyBoxCloseButton", "CLOSE", {0.0f, -260.0f},
                Call(manager, &GameManager::DisableLevelEndSuccessRewardPanel));
    manager.LevelEndLuckyBoxPanel = &boxes;
    GameObject& success = Panel(canvas, "LuckyBoxSuccessPanel", PanelBuild::kWinTint);
    manager.hud.SuccessLevelEndText = &Label(success, "Text", "", 40, {0.0f, 40.0f});
    manager.SuccessLevelEndPanel = &success;
}
}  // namespace

void PanelBuild::GunOffers(GameManager& manager, GameObject& canvas) {
    StartOffer(manager, canvas);
    LuckyBoxes(manager, canvas);
}

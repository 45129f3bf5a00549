#include "scenes/GameScene.h"

#include <string>
#include <vector>

#include "ai/core/ControllerScript.h"
#include "ai/helicopter/HeliTemplates.h"
#include "campaign/GameManager.h"
#include "campaign/layouts/LayoutBuilder.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LayoutSeam.h"
#include "campaign/levels/LevelRecords.h"
#include "campaign/markers/MarkerSetup.h"
#include "campaign/screens/CampaignPanels.h"
#include "campaign/screens/CutSceneAssaultHandler.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/SceneStart.h"
#include "campaign/screens/SniperStartZoom.h"
#include "cover/CoverRig.h"
#include "cover/CoverTemplates.h"
#include "foundation/AudioManager.h"
#include "foundation/FPSCounter.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "scenes/CampaignDrops.h"
#include "scenes/FinishPieces.h"
#include "scenes/GameEnvironment.h"
#include "scenes/IntroScenes.h"
#include "scenes/LevelPool.h"
#include "scenes/LevelWiring.h"
#include "scenes/PlayerRig.h"
#include "scenes/SoldierTemplates.h"

namespace {
constexpr float kYardHalfSize = 30.0f;
constexpr float kWallHeight = 3.5f;

GameObject* FindBelow(Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (GameObject* found = FindBelow(child.transform(), name)) return found;
    }
    return nullptr;
}

GameObject& Block(GameObject& root, const char* name, const Vector3& position, const Vector3& size,
                  const Color& color) {
    auto& block = CreatePrimitiveObject(PrimitiveType::Box, color, name);
    block.transform().SetParent(&root.transform(), false);
    block.transform().SetLocalPosition(position);
    block.transform().SetLocalScale(size);
    block.AddComponent<BoxCollider>();
    return block;
}

/// Brings the yard's soldiers in once the level's mesh is built (their bodies must not carve it).
class YardSoldiers : public Behaviour {
public:
    int count = 0;

    void Start() override {
        // Ten to a rank, staggered, in ranks toward the north wall (room for the largest quota).
        for (int i = 0; i < count; ++i) {
            const int rank = i / 10;
            const float x = -13.5f + 3.0f * float(i % 10);
            const float z = 8.0f + 3.0f * float(rank) + float(i % 2);
            Instantiate(SoldierTemplates::kCampaignSoldier, Vector3(x, 0.0f, z),
                        Quaternion::Euler(0, 180, 0));
        }
    }
};

// Empty layout objects, one per layout of the mode, under the mode's root; inactive until kept.
GameObject& LayoutRoots(const char* parentName, const char* layoutName, int count,
                        std::vector<Ref<GameObject>>& out) {
    auto& parent = GameObject::Create(parentName);
    for (int n = 1; n <= count; ++n) {
        auto& layout = GameObject::Create(std::string(layoutName) + " " + std::to_string(n));
        layout.transform().SetParent(&parent.transform(), false);
        layout.SetActive(false);
        out.emplace_back(&layout);
    }
    return parent;
}

// Day and night are the holders of the time of day's extras; the layout brings its own sun.
void TimeOfDay(SceneStart& start) {
    auto& day = GameObject::Create("Day");
    day.SetActive(false);
    auto& night = GameObject::Create("Night");
    night.SetActive(false);
    start.Day = &day;
    start.Night = &night;
}

void WireRig(GameManager& manager, GameObject& rig) {
    FPSPlayer* player = rig.GetComponentInChildren<FPSPlayer>();
    manager.fpsPlayer = player;
    manager.fpsPlayerCS = player;
    manager.fpsCamera = rig.GetComponentInChildren<SmoothMouseLook>();
    if (GameObject* camera = FindBelow(rig.transform(), "Main Camera"))
        manager.mainCamera = camera->GetComponent<Camera>();
    GameObject* controls = FindBelow(rig.transform(), "Touch Controls");
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER) {
        manager.sniperControls = controls;
        if (GameObject* fire = controls ? FindBelow(controls->transform(), "Fire") : nullptr)
            manager.fireObjects.emplace_back(fire);
    } else if (LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE)
        manager.coverStrikeControls = controls;
    else
        manager.assaultControls = controls;
}

AudioClipRef ClipIfAuthored(std::string_view name) {
    return AudioClips::Find(name) ? AudioClips::Get(name) : nullptr;
}

// The level's sound, its music and cues where the clip list has them, and the first Sniper level's
// hint to look through the scope before firing.
void SoundAndHints(GameManager& manager) {
    AudioManager::Create();
    manager.sniperBackground = ClipIfAuthored("sniperBackground");
    manager.getReady = ClipIfAuthored("getReady");
    manager.medicKit = ClipIfAuthored("medicKit");
    manager.gameplay_2 = ClipIfAuthored("gameplay_2");
    manager.startSuspenseSound = ClipIfAuthored("startSuspenseSound");
    if (!manager.gamePlayPanel) return;
    GameObject& hint = PanelParts::Label(*manager.gamePlayPanel, "ZoomHint",
                                         "Tap AIM to look through the scope", 32, {0.0f, -200.0f})
                           .gameObject();
    hint.SetActive(false);
    manager.zoomObjects.emplace_back(&hint);
}

void WireRecords(GameManager& manager) {
    const LevelRecordSet& records = LevelRecords::Authored();
    manager.assaultLevelObjectives = records.assault;
    manager.sniperLevelObjectives = records.sniper;
    manager.coverStrikeLevelObjectives = records.cover;
}
}  // namespace

bool GameScene::BuildYard(int mode, int layout, GameObject& root) {
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetParent(&root.transform(), false);
    sun.transform().SetLocalRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);
    const Color wall(0.7f, 0.66f, 0.58f, 1.0f);
    const float y = kWallHeight / 2.0f;
    const float size = 2.0f * kYardHalfSize;
    Block(root, "Floor", {0.0f, -0.1f, 0.0f}, {size, 0.2f, size}, Color(0.45f, 0.43f, 0.36f, 1.0f));
    Block(root, "Wall North", {0.0f, y, kYardHalfSize}, {size, kWallHeight, 0.5f}, wall);
    Block(root, "Wall South", {0.0f, y, -kYardHalfSize}, {size, kWallHeight, 0.5f}, wall);
    Block(root, "Wall East", {kYardHalfSize, y, 0.0f}, {0.5f, kWallHeight, size}, wall);
    Block(root, "Wall West", {-kYardHalfSize, y, 0.0f}, {0.5f, kWallHeight, size}, wall);
    const Color crate(0.62f, 0.42f, 0.2f, 1.0f);
    for (int i = 0; i < 5; ++i)
        Block(root, "Crate", {-16.0f + 8.0f * float(i), 0.7f, 2.0f + 3.0f * float(i % 2)}, {1.4f, 1.4f, 1.4f},
              crate);
    Block(root, "Barrier West", {-10.0f, 0.6f, -8.0f}, {5.0f, 1.2f, 0.6f}, Color(0.3f, 0.5f, 0.32f, 1.0f));
    Block(root, "Barrier East", {10.0f, 0.6f, -8.0f}, {5.0f, 1.2f, 0.6f}, Color(0.3f, 0.5f, 0.32f, 1.0f));
    auto& spawn = GameObject::Create("Player Spawn Point");
    spawn.tag = "PlayerSpawnPoint";
    spawn.transform().SetParent(&root.transform(), false);
    spawn.transform().SetLocalPosition({0.0f, 0.0f, -22.0f});
    const std::vector<AssaultLevels>* records = LevelRecords::Authored().ForMode(mode);
    int soldiers = 1;
    if (records && layout >= 1 && layout <= static_cast<int>(records->size()))
        soldiers = std::max(1, (*records)[static_cast<std::size_t>(layout - 1)].minKills);
    auto& squad = GameObject::Create("Yard Soldiers");
    squad.transform().SetParent(&root.transform(), false);
    squad.AddComponent<YardSoldiers>().count = soldiers;
    return true;
}

void GameScene::Build() {
    // The controller first: targets register with it as they wake.
    GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = kScene;
    auto& holder = GameObject::Create("GameManager");
    auto& manager = holder.AddComponent<GameManager>();
    manager.SetEnabled(false);
    manager.runsCampaignLevel = true;
    holder.AddComponent<FPSCounter>().SetEnabled(false);
    WireRecords(manager);
    manager.AssaultLevelsParent = &LayoutRoots("Assault Levels", "Assault Layout", 30, manager.assaultLevels);
    manager.SniperLevelsParent = &LayoutRoots("Sniper Levels", "Sniper Layout", 16, manager.sniperLevels);
    manager.CoverStrikeLevelsParent =
        &LayoutRoots("Cover Levels", "Cover Layout", 10, manager.coverStrikeLevels);
    // The level's pools (sounds, shells, grenades, arrows, bullet marks) fill before the rig asks for them.
    LevelPool::Build();
    GameObject* rig = Instantiate(PlayerRig::kTemplate, Vector3::zero, Quaternion::identity);
    GameObject* playerHud = nullptr;
    if (rig) {
        WireRig(manager, *rig);
        playerHud = FindBelow(rig->transform(), "Player HUD");
        // The last enemy's finishes: the kill camera, the last bullet's figure and its blood.
        if (FPSPlayer* player = manager.fpsPlayer.get()) FinishPieces::Build(manager, *player);
    }
    CampaignPanels::Build(manager, playerHud);
    // The cover mode carries the rig from cover to cover; its HUD canvas is the campaign's.
    if (rig && LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE) {
        CoverRig::AddTo(*rig);
        manager.fpsUICanvasPanel1 = manager.fpsUICanvasPanel;
    }
    SoundAndHints(manager);
    GameEnvironment::Build();
    // The enemy helicopter waits switched off at the scene's root; its layouts switch it on.
    manager._heliObject = HeliTemplates::Place();
    // The enemy markers, drawn over the player's view.
    MarkerSetup::BuildManager(manager.fpsPlayer ? &manager.fpsPlayer->transform() : nullptr);
    auto& start = GameObject::Create("Scene Start").AddComponent<SceneStart>();
    TimeOfDay(start);
    auto& startCamera = GameObject::Create("Start Camera").AddComponent<SniperStartZoom>();
    startCamera.gameUI = manager.gamePlayPanel;
    // The intros: the gameplay group a first Assault level's helicopter intro holds back, the cut-scenes.
    IntroScenes::Build({manager, start, startCamera, rig, playerHud});
    LevelWiring::Wire(manager);
    CampaignDrops::Wire(manager);
    // Last: its waking switches the manager on, which sets the level up.
    GameObject::Create("Cut Scene Handler").AddComponent<CutSceneAssaultHandler>().game = &holder;
}

void GameScene::Register() {
    SoldierTemplates::Register();
    CoverTemplates::Register();
    HeliTemplates::Register();
    CampaignDrops::Register();
    // The authored layouts of data/levels/layouts; tests may put their own builder in first.
    if (!LayoutSeam::buildLayout) LayoutSeam::buildLayout = LayoutBuilder::BuildLayout;
    SceneManager::RegisterScene(kScene, Build);
}

/*
 * Builds the kit's demo scene on top of the test level: three groups of characters, a HUD, loose
 * crates and a few tools, tied together through the player and the pause menu that the level
 * already holds. Register makes the scene known by name, and Build runs when it is loaded. Build
 * finds the player and menu, creates the HUD before the wave group that writes to its labels, then
 * hides every group and lists it with the menu. From then on KitMenuKeys watches the input and
 * opens the menu.
 */
#include "scenes/KitScene.h"

#include <string>
#include <vector>

#include "kit/AI.h"
#include "kit/MultiDimensionalInt.h"
#include "kit/NPCRegistry.h"
#include "kit/NPCSpawner.h"
#include "kit/WaveManager.h"
#include "kit/WaypointGroup.h"
#include "kit/tools/DragRigidbody.h"
#include "kit/tools/HelpText.h"
#include "kit/tools/KitLabels.h"
#include "kit/tools/MainMenu.h"
#include "kit/tools/MovePlayerAndCamera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/body/PlayerBody.h"
#include "player/weapons/PlayerWeapons.h"
#include "scenes/KitSceneCharacters.h"
#include "scenes/TestLevel.h"

namespace {

using namespace KitSceneCharacters;

// Esc, F2 or the main-menu button opens the kit's pause menu and stops time; its own buttons close it.
class KitMenuKeys : public Behaviour {
public:
    Ref<MainMenu> menu;
    Ref<FPSPlayer> player;

    // Does nothing while the menu is open or either reference is gone. The check for an open menu
    // matters: a second press would store the stopped time scale of 0 as the one to return to.
    void Update() override {
        MainMenu* pause = menu.get();
        FPSPlayer* hero = player.get();
        if (!pause || !hero || pause->enabled()) return;
        const bool asked = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::F2) ||
                           Input::GetButtonDown("Main Menu");
        if (!asked) return;
        // The running time scale must be saved before it is set to 0 below, otherwise slow motion
        // or normal speed could not be restored.
        hero->menuTime = Time::timeScale;
        hero->paused = true;
        hero->menuDisplayed = true;
        Time::timeScale = 0.0f;
        pause->SetEnabled(true);
    }
};

// The position is in world space although the child is parented first, so it does not shift with
// the parent.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& position) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetPosition(position);
    return child;
}

// Spawns the character in world space and keeps that pose when parenting. A kind that cannot be
// instantiated gives null, which each caller tests before touching the AI.
GameObject* Character(GameObject& group, const char* kind, const Vector3& at, float yaw) {
    GameObject* npc = Instantiate(kind, at, Quaternion::Euler(0.0f, yaw, 0.0f));
    if (npc) npc->transform().SetParent(&group.transform(), true);
    return npc;
}

// A patrolling soldier on the far side, one standing watch by the barrier, and a guard of the player's
// side beside the spawn point that follows him on use.
GameObject& BuildStory() {
    GameObject& group = GameObject::Create(KitScene::kStoryGroup);
    GameObject& route = Child(group, "Patrol Route", Vector3::zero);
    // Waypoints are created in route order and named from 1, before the WaypointGroup is added to
    // their parent.
    for (int i = 0; i < 3; ++i)
        Child(route, "Waypoint " + std::to_string(i + 1), KitScene::kPatrolRoute[i]);
    auto& waypoints = route.AddComponent<WaypointGroup>();
    // The patrol starts on the first waypoint, so he does not have to walk to his route.
    if (GameObject* patrol = Character(group, kSoldier, KitScene::kPatrolRoute[0], 180.0f)) {
        AI& ai = *patrol->GetComponent<AI>();
        ai.waypointGroup = &waypoints;
    }
    if (GameObject* watch = Character(group, kSoldier, {-9.0f, 0.0f, 4.0f}, 180.0f))
        watch->GetComponent<AI>()->standWatch = true;
    if (GameObject* guard = Character(group, kGuard, {-3.0f, 0.0f, -13.0f}, 0.0f)) {
        AI& ai = *guard->GetComponent<AI>();
        ai.standWatch = true;
        ai.followOnUse = true;
    }
    return group;
}

// Guards along the west wall and soldiers along the east wall fight it out; a raider fights everyone.
GameObject& BuildFactionWar() {
    GameObject& group = GameObject::Create(KitScene::kFactionWarGroup);
    for (int i = 0; i < 3; ++i) {
        // Gives z of -4, 2 and 8, so each guard at x -15 stands straight across from a soldier at
        // x 15, and the yaws of 90 and -90 turn them to face each other.
        const float z = -4.0f + 6.0f * static_cast<float>(i);
        if (GameObject* guard = Character(group, kGuard, {-15.0f, 0.0f, z}, 90.0f))
            guard->GetComponent<AI>()->standWatch = true;
        if (GameObject* soldier = Character(group, kSoldier, {15.0f, 0.0f, z}, -90.0f))
            soldier->GetComponent<AI>()->standWatch = true;
    }
    if (GameObject* raider = Character(group, kRaider, {0.0f, 0.0f, 16.0f}, 180.0f))
        raider->GetComponent<AI>()->standWatch = true;
    return group;
}

// The four lists run in parallel: index 0 describes the soldiers and index 1 the raiders, so they
// must stay equally long. The count is per kind, so Wave(2, 1, 3.0f) asks for two soldiers and two
// raiders, four in all.
MultiDimensionalInt Wave(int count, int load, float delay) {
    MultiDimensionalInt wave;
    wave.NpcCounts = {count, count};
    wave.NpcLoads = {load, load};
    wave.NpcDelay = {delay, delay};
    wave.NpcTypes = {kSoldier, kRaider};
    return wave;
}

// Expects the labels as BuildHud returns them: wave text, its shadow, warm-up text, its shadow.
// Fewer than four would be read past the end.
GameObject& BuildWaveSurvival(FPSPlayer& player, const std::vector<Ref<KitLabel>>& labels) {
    GameObject& group = GameObject::Create(KitScene::kWaveSurvivalGroup);
    auto& manager = Child(group, KitScene::kWaveManager, Vector3::zero).AddComponent<WaveManager>();
    manager.player = &player;
    manager.warmupTime = 10.0f;
    manager.waves = {Wave(2, 1, 3.0f), Wave(3, 2, 2.0f), Wave(4, 2, 1.5f)};
    for (int i = 0; i < 2; ++i) {
        auto& spawner = Child(group, "Spawner " + std::to_string(i + 1), KitScene::kSpawnerPositions[i])
                            .AddComponent<NPCSpawner>();
        spawner.waveManager = &manager;
        // Spawners start paused, so none of them spawns on its own before the wave manager, which
        // lists them below, takes charge.
        spawner.pauseSpawning = true;
        manager.NpcSpawners.emplace_back(&spawner);
    }
    // The list holds the common base type, so each label is cast back. A label in the wrong place
    // gives null here instead of a wrong type.
    manager.WaveText = dynamic_cast<WaveText*>(labels[0].get());
    manager.WaveTextShadow = dynamic_cast<WaveText*>(labels[1].get());
    manager.WarmupText = dynamic_cast<WarmupText*>(labels[2].get());
    manager.WarmupTextShadow = dynamic_cast<WarmupText*>(labels[3].get());
    return group;
}

// Makes one centred line of text with a kit label on it. Both anchors are the same point, so the
// box keeps its 620 by 60 size on any canvas and the offset is measured from that point. The
// colour goes to the text and to the label's own field, so the two agree from the start.
template <class Label>
Label& HudLabel(GameObject& canvas, const char* name, Vector2 anchor, Vector2 offset, const Color& color,
                int size) {
    GameObject& element = GameObject::Create(name);
    element.transform().SetParent(&canvas.transform(), false);
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {620.0f, 60.0f};
    rect.anchoredPosition = offset;
    auto& text = element.AddComponent<Text>();
    text.SetFontSize(size);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(color);
    auto& label = element.AddComponent<Label>();
    label.textColor = color;
    return label;
}

// Wave and warm-up labels with their shadows, top middle; the help hint top left.
std::vector<Ref<KitLabel>> BuildHud(FPSPlayer& player) {
    GameObject& canvas = GameObject::Create("Kit HUD");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    const Vector2 top{0.5f, 1.0f};
    std::vector<Ref<KitLabel>> labels;
    // Each shadow is the same text in black, 2 to the right and 2 down from its face.
    labels.emplace_back(&HudLabel<WaveText>(canvas, "WaveTextShadow", top, {2.0f, -62.0f}, Color::black, 30));
    labels.emplace_back(&HudLabel<WaveText>(canvas, "WaveText", top, {0.0f, -60.0f}, Color::white, 30));
    labels.emplace_back(
        &HudLabel<WarmupText>(canvas, "WarmupTextShadow", top, {2.0f, -122.0f}, Color::black, 36));
    labels.emplace_back(&HudLabel<WarmupText>(canvas, "WarmupText", top, {0.0f, -120.0f},
                                              Color(1.0f, 0.85f, 0.3f, 1.0f), 36));
    // Text drawn later covers earlier text: the shadows go first, the wave manager takes the faces.
    std::swap(labels[0], labels[1]);
    // The swaps reorder the list and not the canvas children, so the drawing order stays as
    // created. Afterwards 0 and 2 are the faces and 1 and 3 their shadows, as the player fields
    // below and BuildWaveSurvival expect.
    std::swap(labels[2], labels[3]);
    player.waveUiObj = &labels[0]->gameObject();
    player.waveUiObjShadow = &labels[1]->gameObject();
    player.warmupUiObj = &labels[2]->gameObject();
    player.warmupUiObjShadow = &labels[3]->gameObject();
    GameObject& help = GameObject::Create("HelpText");
    help.transform().SetParent(&canvas.transform(), false);
    auto& rect = help.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.sizeDelta = {900.0f, 700.0f};
    // The offset places the box's centre: 470 - 450 leaves 20 at the left edge and -370 + 350
    // leaves 20 at the top, an even margin for the 900 by 700 box.
    rect.anchoredPosition = {470.0f, -370.0f};
    auto& text = help.AddComponent<Text>();
    text.SetFontSize(18);
    text.SetAlignment(TextAnchor::UpperLeft);
    help.AddComponent<HelpText>();
    player.helpGuiObj = &help;
    player.showHelpText = true;
    return labels;
}

// Loose crates the grab tool can pick up and throw.
void BuildLooseCrates() {
    for (int i = 0; i < 3; ++i) {
        auto& crate = CreatePrimitiveObject(PrimitiveType::Box, Color(0.8f, 0.62f, 0.3f, 1.0f),
                                            "Loose Crate " + std::to_string(i + 1));
        crate.tag = "Wood";
        // The crates stand at x -2.0, -0.8 and 0.4, a 0.7 gap between neighbours. A height of 0.25
        // is half their size, so they rest on ground at 0 and do not drop or get pushed out.
        crate.transform().SetPosition({-2.0f + 1.2f * static_cast<float>(i), 0.25f, -8.0f});
        crate.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>().SetMass(2.0f);
    }
}

// Adds the cinema camera tool on an object of its own, but puts the drag tool on the player.
void BuildTools(FPSPlayer& player) {
    GameObject& tools = GameObject::Create("Kit Tools");
    auto& cinema = tools.AddComponent<MovePlayerAndCamera>();
    GameObject& view = GameObject::Create("Cinema Camera");
    view.transform().SetPosition({-16.0f, 9.0f, -16.0f});
    view.transform().LookAt(Vector3(0.0f, 0.0f, 4.0f));
    cinema.CinemaCameraObj = &view;
    GameObject& point = GameObject::Create("Move Point");
    point.transform().SetPosition({0.0f, 0.0f, 0.0f});
    cinema.movePos = &point.transform();
    auto& drag = player.gameObject().AddComponent<DragRigidbody>();
    // A mask with just layer 0, where the loose crates stay because BuildLooseCrates gives them no
    // other layer.
    drag.layersToDrag = 1 << 0;
}

}  // namespace

// The test level comes first, since the player, the menu and the weapons are looked up in it.
void KitScene::Build() {
    TestLevel::Build();
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = kScene;
    GameObject::Create(NPCRegistry::kObjectName).AddComponent<NPCRegistry>();
    FPSPlayer* player = FindObjectOfType<FPSPlayer>();
    MainMenu* menu = FindObjectOfType<MainMenu>();
    // Without a player or menu the scene stops at the level, its navigation and the registry, with
    // none of the kit's groups, HUD or tools.
    if (!player || !menu) return;
    BuildLooseCrates();
    const PlayerWeapons* weapons = FindObjectOfType<PlayerWeapons>();
    // With no weapons in the level the body is built for 0 slots.
    PlayerBody::Build(weapons ? weapons->SlotCount() : 0);
    const std::vector<Ref<KitLabel>> labels = BuildHud(*player);
    // The groups wait hidden; the menu shows the stored game's once the level's mesh is built.
    for (GameObject* group : {&BuildStory(), &BuildFactionWar(), &BuildWaveSurvival(*player, labels)}) {
        group->SetActive(false);
        menu->NpcGroups.emplace_back(group);
    }
    menu->FPSPlayerComponent = player;
    BuildTools(*player);
    auto& keys = GameObject::Create("Kit Menu Keys").AddComponent<KitMenuKeys>();
    keys.menu = menu;
    keys.player = player;
}

// The character kinds are registered before the scene, so they are known by the time Build
// instantiates them.
void KitScene::Register() {
    KitSceneCharacters::Register();
    SceneManager::RegisterScene(kScene, Build);
}

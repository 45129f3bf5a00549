/*
 * Turns a layout's cover waves into scene objects below a given root. For each wave, Build makes
 * one cover position for the player and one wave object of the same number, and BuildWave fills
 * the latter with spawn places, destinations, trigger slots and a configured spawner. The spawners
 * start disabled; Player::StartNextWave enables them.
 */
#include "cover/CoverWaves.h"

#include <cstdio>
#include <string>

#include "campaign/layouts/Layout.h"
#include "cover/CS_Cover.h"
#include "cover/CS_Spawner.h"
#include "cover/CoverTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace CoverWaves {

namespace {
// A slot is a knee-high box an enemy's legs walk into.
const Vector3 kSlotSize{1.6f, 1.0f, 1.6f};
// Half the slot's height of 1.0, so the box rests on the authored point.
constexpr float kSlotHeight = 0.5f;

// Index 0 gives "Wave 01". The player sorts by name, and the two digits keep "Wave 02" ahead of
// "Wave 10".
std::string Numbered(const char* what, std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s %02zu", what, index + 1);
    return name;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    // Set in world space after parenting, so layout points are used as they are, whatever the
    // parent's position.
    object.transform().SetPosition(at);
    return object;
}

Vector3 Middle(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points)
        sum = sum + p;
    // An empty list skips the division by zero.
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

void BuildWave(const Layout::CoverWave& wave, std::size_t index, GameObject& root) {
    // The wave needs at least one spawn place, because its object stands at the first.
    GameObject& object = Child(root, Numbered("Wave", index), wave.places.front());
    object.tag = WaveTag();
    auto& spawner = object.AddComponent<CoverStrike::CS_Spawner>();
    spawner.SetEnabled(false);
    for (const Vector3& p : wave.places)
        spawner._spawnTransforms.emplace_back(&Child(object, "Place", p).transform());
    // The player's view turns toward the middle of where the wave's enemies go.
    GameObject& goals = Child(object, "Destinations", Middle(wave.destinations));
    // The player takes the parent of the first destination as his view target, so these must stay
    // children of `goals`.
    for (const Vector3& p : wave.destinations)
        spawner._destTransforms.emplace_back(&Child(goals, "Destination", p).transform());
    for (const Vector3& p : wave.slots) {
        GameObject& slot = Child(object, "Cover Slot", p + Vector3(0, kSlotHeight, 0));
        auto& box = slot.AddComponent<BoxCollider>();
        box.SetSize(kSlotSize);
        box.SetIsTrigger(true);
        slot.AddComponent<CoverStrike::CS_Cover>();
    }
    spawner.npcPrefabs = {CoverTemplates::kRifleman};
    if (wave.grenades) spawner.npcPrefabs.emplace_back(CoverTemplates::kGrenadier);
    spawner.bossPrefabs = {CoverTemplates::kBoss};
    spawner.npcsToSpawn = wave.total;
    spawner.maxActiveNpcs = wave.alive;
    spawner.spawnDelay = wave.delay;
}
}  // namespace

// Player.cpp searches for this tag and the next as literals, so they have to change together.
const char* WaveTag() {
    return "Wave";
}

const char* CoverTag() {
    return "Cover";
}

void Build(const Layout& layout, GameObject& root) {
    if (layout.coverWaves.empty()) return;
    GameObject& stands = Child(root, "Cover Positions", Vector3::zero);
    GameObject& waves = Child(root, "Waves", Vector3::zero);
    for (std::size_t i = 0; i < layout.coverWaves.size(); ++i) {
        Child(stands, Numbered("Cover", i), layout.coverWaves[i].stand).tag = CoverTag();
        BuildWave(layout.coverWaves[i], i, waves);
    }
}

}  // namespace CoverWaves

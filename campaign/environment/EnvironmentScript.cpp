/*
 * Adapts a freshly loaded level by removing or enabling scene objects, then merges its static
 * meshes. Start runs the checks one after another, while the removal of match objects goes on as a
 * coroutine across later frames. Each object is resolved through its Ref before use, so an unset
 * one is skipped.
 */
#include "campaign/environment/EnvironmentScript.h"

#include <exception>

#include "platform/device/Device.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatchingUtility.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

namespace Environment {

namespace {
// Depth first, parent before children. An object without a mesh or renderer is left out, but its
// children are still visited.
void CollectMeshes(Transform& at, std::vector<Ref<GameObject>>& out) {
    GameObject& object = at.gameObject();
    const auto* filter = object.GetComponent<MeshFilter>();
    if (filter && filter->mesh && object.GetComponent<MeshRenderer>()) out.emplace_back(&object);
    for (int i = 0; i < at.childCount(); ++i)
        CollectMeshes(*at.GetChild(i), out);
}
}  // namespace

void EnvironmentScript::Start() {
    if (SceneManager::GetActiveScene().name == "Game")
        StartCoroutine("RemoveMatchObjects", RemoveMatchObjects());
    if (GameObject* effects = EnvironmentEffects.get()) {
        // The test is strict: a device reporting exactly 3000 loses the effects, 3001 keeps them.
        if (Device::systemMemorySize > kEffectsMemory)
            effects->SetActive(true);
        else
            Object::Destroy(effects);
    }
    if (PlayerPrefs::GetInt("currentLevel") == kHidingPropsLevel)
        if (GameObject* props = Level12HidingProps.get()) Object::Destroy(props);
    BatchStaticScenery();
}

Routine EnvironmentScript::RemoveMatchObjects() {
    for (const Ref<GameObject>& object : MultiplayerData)
        if (GameObject* match = object.get()) Object::Destroy(match);
    co_await WaitForEndOfFrame();
    MultiplayerData.clear();
    co_await WaitForSecondsRealtime(2.0f);
}

// Merging is an optimisation: whatever goes wrong leaves the scenery drawn as it was.
void EnvironmentScript::BatchStaticScenery() {
    try {
        GameObject* scenery = StaticObject.get();
        GameObject* root = rootObject.get();
        if (!scenery || !root) return;
        // Appends to the public list, so objects already listed join the merge too.
        CollectMeshes(scenery->transform(), objectsForStaticBatch);
        std::vector<GameObject*> objects;
        objects.reserve(objectsForStaticBatch.size());
        // Combine takes bare pointers, so refs that no longer resolve are dropped here.
        for (const Ref<GameObject>& object : objectsForStaticBatch)
            if (GameObject* o = object.get()) objects.push_back(o);
        StaticBatchingUtility::Combine(objects, *root);
    } catch (const std::exception&) {
    }
}

}  // namespace Environment

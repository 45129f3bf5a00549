/*
 * Keeps scene builders by name and hands load requests to the running engine. Loading here only
 * files a request with its own copy of the name; the builder is not run in these functions.
 */
#include "platform/scene/SceneManager.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Built on first use, so scenes can be registered during static initialisation. The transparent
// comparison lets a string_view be looked up without making a string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}
}  // namespace

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    // Handle 0 would be the objects made before any load; no scene of that handle exists.
    if (IsValid() && World::HasCurrent()) World::Current().CollectRoots(handle, out);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

// The pointer survives later registrations, as map nodes do not move, but registering the same
// name again replaces the builder behind it.
const SceneBuilder* SceneManager::FindBuilder(std::string_view name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(std::string_view name) {
    Engine::Current().RequestSceneLoad(std::string(name), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    Engine::Current().RequestSceneLoad(std::string(name), operation);
    return operation;
}

Scene SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}

// The operation is already done when returned, so code polling isDone does not wait.
std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->progress = 1.0f;
    operation->isDone = true;
    return operation;
}

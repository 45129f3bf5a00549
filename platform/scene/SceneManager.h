#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

/// A loaded scene as the game sees it.
struct Scene {
    std::string name;
    /// Unique per load; 0 before the first load.
    int handle = 0;
    bool IsValid() const { return handle != 0; }
    /// Fills `out` (cleared first) with the scene's live root objects, inactive ones too, in object order;
    /// allocates nothing when `out` has room. Empty once the scene is unloaded.
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
};

/// A load that runs over several frames (asynchronous scene loads, asset unloading).
struct AsyncOperation {
    /// 0 to 0.9 while loading, 0.9 while waiting for activation, 1 when done.
    float progress = 0.0f;
    bool isDone = false;
    /// While false, a scene load stops at 0.9 and the new scene is not shown.
    bool allowSceneActivation = true;
};

/// Builds a scene's objects; registered under the scene's name.
using SceneBuilder = std::function<void()>;

/// Scenes by name: the builders, and loading through the running engine.
class SceneManager {
public:
    /// Registers (or replaces) the builder of a scene.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static const SceneBuilder* FindBuilder(std::string_view name);

    /// Unloads the active scene and builds `name` at the end of this frame.
    static void LoadScene(std::string_view name);
    /// The same over frames; the operation reports progress and waits for allowSceneActivation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
};

/// Assets the scenes no longer use.
struct Resources {
    /// Releases unused assets; generated assets are small, so this completes at once.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

#include "foundation/PreSplash.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {
constexpr float kSplashSeconds = 1.0f;
}

const MessageTable& PreSplash::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("LoadPreloader", &PreSplash::LoadPreloader)});
    return table;
}

void PreSplash::Start() {
    Invoke("LoadPreloader", kSplashSeconds);
}

void PreSplash::OnDisable() {
    CancelInvoke("LoadPreloader");
}

void PreSplash::OnDestroy() {
    CancelInvoke("LoadPreloader");
}

void PreSplash::LoadPreloader() {
    // The log stays on for the whole run; the release build of the phone game switches it on here.
    Debug::SetStderrEnabled(true);
    SceneManager::LoadScene("Preloader");
    Resources::UnloadUnusedAssets();
}

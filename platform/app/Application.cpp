/*
 * Answers fixed facts about the application, passes quit requests to the current engine, and logs
 * and records links without launching them.
 */
#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

std::string Application::version() {
    return OS_VERSION;
}
std::string Application::identifier() {
    return "com.offlineshooter.game";
}
std::string Application::platform() {
    return "Linux";
}

void Application::Quit() {
    // With no current engine the request is dropped.
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    Debug::Log("open link: " + url);
    Opened().push_back(url);
}

// The reference is to the live list, so a later OpenURL or Reset changes what the caller sees.
const std::vector<std::string>& Application::OpenedURLs() {
    return Opened();
}

void Application::Reset() {
    targetFrameRate = -1;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    isFocused = true;
    persistentDataPath.clear();
    Opened().clear();
}

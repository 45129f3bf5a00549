#pragma once
#include <string>

/// A scene per campaign layout, "Layout:<mode>:<n>" (mode assault, sniper or cover), so each layout can
/// be walked and pictured on its own (`--scene Layout:assault:1`): the AI controller, the layout built
/// by LayoutBuilder with its soldiers, and the player rig at its spawn point, in that mode.
namespace LayoutScenes {
std::string SceneName(int mode, int layout);
void Register();
}  // namespace LayoutScenes

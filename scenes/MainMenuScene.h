#pragma once

class GameObject;
class MainMenuManager;

/// "MainMenu": the main panel with Play, the mode carousel (the campaign's mode and level screen, and
/// the bot matches' beside it), the loading panel with its hints, and the menu's sound.
namespace MainMenuScene {
inline constexpr const char* kScene = "MainMenu";
void Register();
void Build();
/// The mode carousel under `canvas`: a scroll view holding the two mode and level screens.
GameObject& BuildModeCarousel(GameObject& canvas, MainMenuManager& menu);
}  // namespace MainMenuScene

#pragma once

/// The scenes of a launch: "PreSplash" (holds the service objects that live for the whole run) and
/// "Preloader" (device tier, launch count, store step, app-open ad wait).
namespace StartupScenes {
void Register();
/// The main menu's stand-in until its screens exist: a titled empty stage with the menu theme.
void BuildMenuPlaceholder();
/// The objects of the first scene that survive every load: settings record, services, ads.
void CreateServiceObjects();
}  // namespace StartupScenes

#pragma once

class GameManager;

/// What a fallen campaign soldier leaves on the ground: his gun (a pickup of the gun's number, taken with
/// the HUD's pickup button), a health pack or a grenade (taken by walking into them).
namespace CampaignDrops {
inline constexpr const char* kHealthDrop = "Health Drop";
inline constexpr const char* kGrenadeDrop = "Grenade Drop";
/// The gun pickups are "Dropped Gun 0" to "Dropped Gun 18" (guns from 19 on are never dropped).
inline constexpr int kDroppedGuns = 19;

/// Registers the drop templates.
void Register();
/// Points the level's drop lists at the templates, the soldiers' deaths at the level's drops and the
/// pickups at the level's grants; builds the HUD's pickup button under `hudParent` when given.
void Wire(GameManager& level);
}  // namespace CampaignDrops

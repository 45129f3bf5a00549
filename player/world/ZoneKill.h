#pragma once

class FPSPlayer;

/// The deadly touch of crush and instant-death zones. The hit goes through the player's damage entry
/// (pain, HUD, reports), but a zone that must kill does not leave it to the damage factor or the
/// first levels' spare: a player still standing afterwards is put below 1 and taken through the death
/// step explicitly.
namespace ZoneKill {
void Kill(FPSPlayer& player);
}  // namespace ZoneKill

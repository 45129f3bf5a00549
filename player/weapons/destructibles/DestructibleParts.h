#pragma once

class AudioSource;
class GameObject;

/// Small steps the destructibles share.
namespace DestructibleParts {
/// Plays `source` at a pitch drawn between `low` × the time scale and the time scale (bullet time
/// lowers it); no source, no sound.
void PlayPitched(AudioSource* source, float low);
/// Shows or hides the object's own renderer.
void ShowRenderer(GameObject& object, bool shown);
/// Switches the object's own collider on or off.
void EnableCollider(GameObject& object, bool enabled);
/// Marks and arrows stuck in it are let go, then the object is removed.
void RemoveWithStuckObjects(GameObject& object);
}  // namespace DestructibleParts

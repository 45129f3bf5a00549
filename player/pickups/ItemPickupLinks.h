#pragma once

class Behaviour;
class CameraControl;
class FPSPlayer;

/// What an item pickup finds when it starts: the player through the main camera, with collisions between
/// the pickup's collider and the player's capsule switched off. nullptr when there is no player.
FPSPlayer* LinkItemPickupToPlayer(Behaviour& pickup);
/// The main camera's camera control, or nullptr.
CameraControl* MainCameraControl();

/*
 * Places the crates at offsets from the two barrels, so moving a barrel's constant moves its
 * crates along, then passes manager and player on to the finish pieces.
 */
#include "scenes/WorldDestructibles.h"

#include "scenes/DestructibleProps.h"
#include "scenes/FinishPieces.h"

void WorldDestructibles::Build(GameManager& level, FPSPlayer& player) {
    DestructibleProps::Barrel(kBarrel);
    DestructibleProps::Barrel(kSecondBarrel);
    DestructibleProps::Crate(kBarrel + Vector3(-1.2f, 0.0f, -0.4f));
    DestructibleProps::Crate(kBarrel + Vector3(-1.3f, 0.0f, 0.6f));
    DestructibleProps::Crate(kSecondBarrel + Vector3(1.3f, 0.0f, 0.0f));
    DestructibleProps::Mine(kMine);
    FinishPieces::Build(level, player);
}

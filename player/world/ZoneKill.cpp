#include "player/world/ZoneKill.h"

#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "player/FPSPlayer.h"

void ZoneKill::Kill(FPSPlayer& player) {
    if (player.invulnerable) return;
    const float lethal = player.maximumHitPoints + 1.0f;
    player.ApplyDamage(lethal);
    if (player.hitPoints < 1.0f) return;
    if (LevelSelectionNew::IsBotMatchMode()) {
        // From 1 health any positive damage factor kills, and the bot-match death road runs as usual.
        player.hitPoints = 1.0f;
        player.ApplyDamage(lethal);
        if (player.hitPoints < 1.0f) return;
    }
    player.hitPoints = 0.0f;
    if (!LevelSelectionNew::IsBotMatchMode()) player.gameObject().SendMessage("Die");
}

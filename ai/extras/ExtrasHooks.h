#pragma once
#include <functional>

namespace CombatAI {

/// What a soldier's small parts ask of the level managers: whether the level has ended (footsteps go
/// quiet) and the grant of a health or grenade pickup. The defaults read the managers that exist today;
/// the campaign and match managers may put their own in, and `StaticReset` restores the defaults.
struct ExtrasHooks {
    enum class Grant { Health, Grenade };

    /// The campaign level is over, won or lost. Default: the campaign manager's won flag.
    static std::function<bool()> campaignLevelEnded;
    /// A pickup granted through the campaign manager. Default: nothing.
    static std::function<void(Grant)> campaignGrant;
    /// A pickup granted through the bot-match manager. Default: its health pack; a grenade does nothing.
    static std::function<void(Grant)> matchGrant;

    static bool CampaignLevelEnded() { return campaignLevelEnded && campaignLevelEnded(); }
};

}  // namespace CombatAI

#pragma once

/// The tactical AI's agent templates: the campaign soldier, the campaign ally, the team match's rifle
/// and sniper bots of each team and the free-for-all and battle-royale bots. Each is a visible soldier
/// built from primitives (body, head, arms, legs, a gun) in its side's colours, with the soldier
/// animator, navigation agent, senses, core, cover finder and health.
namespace SoldierTemplates {
inline constexpr const char* kCampaignSoldier = "Soldier";
inline constexpr const char* kAlly = "Ally Soldier";
inline constexpr const char* kRifleBotTeam1 = "TDM Rifle Bot Team 1";
inline constexpr const char* kRifleBotTeam2 = "TDM Rifle Bot Team 2";
inline constexpr const char* kSniperBotTeam1 = "TDM Sniper Bot Team 1";
inline constexpr const char* kSniperBotTeam2 = "TDM Sniper Bot Team 2";
inline constexpr const char* kFreeForAllBot = "FFA Bot";
inline constexpr const char* kRoyaleBot = "BR Bot";

void Register();
}  // namespace SoldierTemplates

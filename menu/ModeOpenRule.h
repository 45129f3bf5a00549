#pragma once

/// Which modes beyond Assault are open: a one-time try request, campaign progress, the profile level
/// ("LastLevel") or the mode's flag "Mode" + value; the bot matches also need a device tier above 0.
namespace ModeOpenRule {
/// "TDM", "FFA" or "BR".
bool IsBotMatch(int mode);
/// The try request of the mode (the main menu's statics) is 1.
bool TryRequested(int mode);
/// The flag "Mode" + mode reads 1 (the mode is open for good).
bool FlagSet(int mode);
/// Campaign progress opens it (Sniper: Assault level 5 or Sniper level 1; Riziz Irazod: Sniper level
/// 6 or its own level 1).
bool ProgressOpens(int mode);
/// The profile level opens it (TDM above 3, FFA above 5, BR above 8).
bool LevelOpens(int mode);
/// The mode's gate opens: any condition of its row (Assault always). On tier 0 the bot matches never
/// open: their gate shows the device error.
bool Open(int mode);
/// A bot match on a tier-0 device: its gate shows the device error.
bool DeviceError(int mode);
/// The mode card's lock image shows. A bot match's image is off when the try request is set, or when
/// the profile level or the flag holds on a tier other than 0.
bool LockImageShown(int mode);
/// Open only because of the try request (the "try once" note shows).
bool OpenByTryAlone(int mode);
}  // namespace ModeOpenRule

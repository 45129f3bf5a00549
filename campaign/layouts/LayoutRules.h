#pragma once
#include <string>

#include "campaign/layouts/Layout.h"
#include "campaign/layouts/LayoutFacts.h"

/// The rules every campaign layout keeps. Each rule has a name, which a refusal quotes.
namespace LayoutRules {
inline constexpr const char* kIdentity = "the file is the layout it is named for";
inline constexpr const char* kBounds = "everything inside the bounds";
inline constexpr const char* kSpawnOnGround = "spawn point on the ground";
inline constexpr const char* kSoldiersOnGround = "soldiers arrive on the ground";
inline constexpr const char* kQuota = "enough soldiers for the kill quota";
inline constexpr const char* kHelicopter = "helicopter layouts";
inline constexpr const char* kSecretCrate = "secret-crate layouts";
inline constexpr const char* kTimed = "timed layouts";
inline constexpr const char* kLinks = "links within one navigation tile";
inline constexpr const char* kSniperSight = "every soldier in sight of the lookout";

/// Assault layouts the enemy helicopter flies over, the ones with a secret crate, and the time limit
/// of a timed layout (0 for none): what the records mark, for a layout checked without its record.
bool HasHelicopter(int mode, int layout);
bool HasSecretCrate(int mode, int layout);
int TimeLimit(int mode, int layout);

/// The first rule `layout` breaks, as "<rule>: <what is wrong>", or empty when it keeps them all. The
/// kill quota is checked only when `facts` are known; the helicopter, the crate and the timer follow the
/// record's marks and objectives when `facts` are known, else the tables above.
std::string Check(const Layout& layout, int mode, int number, const LayoutFacts& facts);
}  // namespace LayoutRules

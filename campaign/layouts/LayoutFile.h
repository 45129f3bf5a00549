#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "campaign/layouts/Layout.h"

/// Reads the text of a layout file: every field of the right kind, every number finite, every list
/// within its bound. The rules a layout must keep are LayoutRules'.
namespace LayoutFile {
/// Bounds of a layout file.
inline constexpr std::size_t kMaxBytes = std::size_t{512} << 10;
inline constexpr int kMaxDepth = 8;
inline constexpr std::size_t kMaxShapes = 4000;
inline constexpr std::size_t kMaxPeople = 256;
inline constexpr std::size_t kMaxPoints = 64;

/// The layout in `text`; false with `problem` naming the field and what is wrong with it.
bool Parse(std::string_view text, Layout& out, std::string& problem);
/// "assault", "sniper" or "cover" for the campaign modes; empty for any other.
std::string_view ModeName(int mode);
/// The mode of a name, or -1.
int ModeOf(std::string_view name);
/// How many authored layouts a mode has (0 outside the campaign).
int LayoutCount(int mode);
}  // namespace LayoutFile

#pragma once
#include <string>

#include "campaign/layouts/Layout.h"
#include "campaign/layouts/LayoutFacts.h"

/// Finds, reads and checks the campaign's layout files.
namespace LayoutLoader {
/// `<dataDir>/levels/layouts/<mode>/<number>.json`.
std::string PathOf(const std::string& dataDir, int mode, int number);
/// `<dataDir>/levels/records`.
std::string RecordsDir(const std::string& dataDir);

/// Reads `path` (bounded in size and depth) as layout `number` of `mode` and checks it against the
/// rules with `facts`. False with `error` = "<path>: <rule>: <what is wrong>" when the file cannot be
/// read, is not a layout or breaks a rule.
bool LoadFile(const std::string& path, int mode, int number, const LayoutFacts& facts, Layout& out,
              std::string& error);

/// The layout of the authored data folder, checked with the facts of the records there (when they
/// cannot be read, the rules that need them are left out and `warning` says why).
bool Load(int mode, int number, Layout& out, LayoutFacts& facts, std::string& error, std::string& warning);
}  // namespace LayoutLoader

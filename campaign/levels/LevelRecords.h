#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "campaign/levels/AssaultLevels.h"
#include "campaign/levels/LevelMarks.h"
#include "campaign/levels/SniperLevels.h"

/// The authored level records of the campaign: objectives and kill quota per layout of each mode, and
/// the Sniper soldiers' start and reactions per Sniper level.
struct LevelRecordSet {
    std::vector<AssaultLevels> assault;
    std::vector<AssaultLevels> sniper;
    std::vector<AssaultLevels> cover;
    std::vector<SniperLevels> sniperStarts;
    /// What each level has beyond its objectives (index = layout number - 1).
    std::vector<LevelMarks> assaultMarks;
    std::vector<LevelMarks> sniperMarks;
    std::vector<LevelMarks> coverMarks;

    /// The objective records of a campaign mode (index = layout number - 1); null for other modes.
    const std::vector<AssaultLevels>* ForMode(int mode) const;
};

/// Reads the record files ("assault.json", "sniper.json", "cover.json" in data/levels/records) and
/// refuses any that breaks a rule, with a message naming the file, the level and the rule.
class LevelRecords {
public:
    /// The file of a campaign mode inside the records folder.
    static std::string FileName(int mode);
    /// Parses one mode's file text; `fileName` only names it in `error`. `starts` receives the Sniper
    /// behaviour records and must be given for the Sniper file; `marks`, when given, each level's marks.
    static bool Parse(std::string_view fileName, std::string_view text, int mode,
                      std::vector<AssaultLevels>& levels, std::vector<SniperLevels>* starts,
                      std::string& error, std::vector<LevelMarks>* marks = nullptr);
    /// Reads the three files of `folder` into `out`; false at the first file that is missing or wrong.
    static bool LoadFolder(const std::string& folder, LevelRecordSet& out, std::string& error);
    /// The records of the authored data folder, read once per run. A broken file is logged as an error
    /// and leaves the set empty (levels then run with their fallback).
    static const LevelRecordSet& Authored();
};

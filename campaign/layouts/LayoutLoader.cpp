/*
 * Takes a mode and a layout number to a checked Layout: the file's path is built, its text read
 * within a size limit, parsed, then held against the rules. Each step runs only if the one before
 * it succeeded, and the first failure becomes the error, led by the path.
 */
#include "campaign/layouts/LayoutLoader.h"

#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutRules.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"

std::string LayoutLoader::PathOf(const std::string& dataDir, int mode, int number) {
    return dataDir + "/levels/layouts/" + std::string(LayoutFile::ModeName(mode)) + "/" +
           std::to_string(number) + ".json";
}

std::string LayoutLoader::RecordsDir(const std::string& dataDir) {
    return dataDir + "/levels/records";
}

bool LayoutLoader::LoadFile(const std::string& path, int mode, int number, const LayoutFacts& facts,
                            Layout& out, std::string& error) {
    std::string text;
    std::string problem;
    if (!BoundedFile::ReadExisting(path, text, problem, LayoutFile::kMaxBytes)) {
        error = path + ": the file can be read: " + problem;
        return false;
    }
    if (!LayoutFile::Parse(text, out, problem)) {
        error = path + ": a well-formed layout: " + problem;
        return false;
    }
    if (std::string broken = LayoutRules::Check(out, mode, number, facts); !broken.empty()) {
        error = path + ": " + broken;
        return false;
    }
    return true;
}

bool LayoutLoader::Load(int mode, int number, Layout& out, LayoutFacts& facts, std::string& error,
                        std::string& warning) {
    // Comes first because the mode and number go into the path. A mode outside the campaign has 0
    // layouts, so every number is refused for it.
    if (number < 1 || number > LayoutFile::LayoutCount(mode)) {
        error = "there is no layout " + std::to_string(number) + " of mode " + std::to_string(mode);
        return false;
    }
    const std::string data = Paths::AuthoredDataDir();
    // Unreadable records do not stop the load: the facts stay unknown and the rules fall back on
    // their own tables.
    facts = LayoutFacts::Read(RecordsDir(data), mode, number, warning);
    return LoadFile(PathOf(data, mode, number), mode, number, facts, out, error);
}

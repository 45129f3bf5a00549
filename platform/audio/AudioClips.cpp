/*
 * Turns clip names into shared sounds through one process-wide library that is filled on first
 * use. Lookups go through Loaded, which reads the authored list unless LoadList has already put
 * another in place. Get returns a clip it made before, or finds the entry and either makes its
 * recipe or loads its WAV file. Made recipes also sit in a second cache that outlives Reset and
 * list changes.
 */
#include "platform/audio/AudioClips.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

struct Library {
    bool loaded = false;
    std::string folder;
    std::vector<AudioClips::Entry> entries;
    // Holds both made and file clips by name for the current list; the transparent comparison lets
    // a string_view search it without building a string.
    std::map<std::string, AudioClipRef, std::less<>> made;
};

// Made clips depend only on their recipe, so they are kept for the whole process: tests that reset the
// library between runs do not make the same samples again.
AudioClipRef MakeOnce(const ClipRecipe& recipe) {
    static std::map<std::string, AudioClipRef, std::less<>> made;
    // The name alone would not do as a key, because another list may give the same name a
    // different pitch, length or rate.
    const std::string key = recipe.name + "|" + std::to_string(static_cast<int>(recipe.kind)) + "|" +
                            std::to_string(recipe.length) + "|" + std::to_string(recipe.pitch) + "|" +
                            std::to_string(recipe.gain) + "|" + std::to_string(recipe.sampleRate);
    // One lookup both finds and reserves the place, so Make runs only for a key that is new.
    auto [at, fresh] = made.try_emplace(key);
    if (fresh) at->second = ProceduralAudio::Make(recipe);
    return at->second;
}

Library& Current() {
    static Library library;
    return library;
}

bool ParseEntry(const nlohmann::json& item, int sampleRate, AudioClips::Entry& entry, std::string& error) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
        error = "every clip needs a \"name\"";
        return false;
    }
    entry.recipe.name = item["name"].get<std::string>();
    entry.recipe.sampleRate = sampleRate;
    // An entry with a file returns early, so kind, length, pitch and gain are not read for it.
    if (item.contains("file")) {
        entry.file = item.value("file", "");
        // The test is on the text alone: "sfx/hit.wav" passes, "../hit.wav" and "/hit.wav" are
        // refused, and so is a name such as "a..b.wav".
        if (entry.file.empty() || entry.file.find("..") != std::string::npos || entry.file[0] == '/') {
            error = "clip \"" + entry.recipe.name + "\" names a file outside the audio folder";
            return false;
        }
        return true;
    }
    const std::string kind = item.value("kind", "");
    if (!ProceduralAudio::ParseKind(kind, entry.recipe.kind)) {
        error = "clip \"" + entry.recipe.name + "\" has an unknown kind \"" + kind + "\"";
        return false;
    }
    // A missing length becomes a null value, which fails the number test, so absent, non-numeric
    // and non-positive lengths share one error.
    const nlohmann::json& length = item.contains("length") ? item["length"] : nlohmann::json();
    if (!length.is_number() || length.get<float>() <= 0.0f) {
        error = "clip \"" + entry.recipe.name + "\" needs a length above 0";
        return false;
    }
    entry.recipe.length = length.get<float>();
    // An absent pitch or gain keeps the recipe's own default.
    entry.recipe.pitch = item.value("pitch", entry.recipe.pitch);
    entry.recipe.gain = item.value("gain", entry.recipe.gain);
    return true;
}

bool ReadList(const std::string& path, Library& into, std::string& error) {
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        error = "cannot open the clip list " + path + ": " + error;
        return false;
    }
    // With exceptions turned off, bad text comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        error = path + " is not a clip list";
        return false;
    }
    const int sampleRate = doc.value("sampleRate", 22050);
    // Entries gather in a local list, so one bad entry fails the whole read and leaves the library
    // as it was.
    std::vector<AudioClips::Entry> entries;
    for (const auto& item : doc["clips"]) {
        AudioClips::Entry entry;
        if (!ParseEntry(item, sampleRate, entry, error)) {
            error = path + ": " + error;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    into.entries = std::move(entries);
    into.folder = std::filesystem::path(path).parent_path().string();
    // The same names may mean other sounds in the new list. Clips already handed out stay alive
    // through their shared pointers.
    into.made.clear();
    into.loaded = true;
    return true;
}

Library& Loaded() {
    Library& library = Current();
    if (!library.loaded) {
        std::string error;
        library.loaded = true;  // one failure is reported once
        if (!ReadList(Paths::AuthoredDataDir() + "/audio/clips.json", library, error)) Debug::LogError(error);
    }
    return library;
}

// The comma expression registers Reset during static initialization and gives the constant its
// value.
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("AudioClips", &AudioClips::Reset), true);

}  // namespace

// The pointer leads into the library's list, so it must not be kept across LoadList or Reset.
// Where names repeat, the first entry wins.
const AudioClips::Entry* AudioClips::Find(std::string_view name) {
    for (const Entry& entry : Loaded().entries)
        if (entry.recipe.name == name) return &entry;
    return nullptr;
}

const std::vector<AudioClips::Entry>& AudioClips::Entries() {
    return Loaded().entries;
}

AudioClipRef AudioClips::Get(std::string_view name) {
    Library& library = Loaded();
    if (auto made = library.made.find(name); made != library.made.end()) return made->second;
    const Entry* entry = Find(name);
    if (!entry) {
        Debug::LogError("no audio clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    AudioClipRef clip;
    if (entry->file.empty()) {
        clip = MakeOnce(entry->recipe);
    } else {
        std::string error;
        clip = WavFile::Load(library.folder + "/" + entry->file, entry->recipe.name, error);
        if (!clip) Debug::LogError(error);
    }
    // Only successes are remembered, so a file that failed to load is tried, and its error logged,
    // again on the next call.
    if (clip) library.made.emplace(std::string(name), clip);
    return clip;
}

bool AudioClips::LoadList(const std::string& path, std::string& error) {
    // Uses Current rather than Loaded, so the authored list is not read just to be replaced.
    return ReadList(path, Current(), error);
}

void AudioClips::Reset() {
    Library& library = Current();
    library.loaded = false;
    library.entries.clear();
    library.made.clear();
    library.folder.clear();
}

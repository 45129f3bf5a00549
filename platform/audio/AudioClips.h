#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ProceduralAudio.h"

/// The game's clips by name, from the clip list `data/audio/clips.json`: each entry is either a recipe
/// (kind, length, pitch) made on first use or a WAV file under `data/audio/`. Clips are made once and
/// shared for the rest of the run.
struct AudioClips {
    /// One entry of the list.
    struct Entry {
        /// The recipe (name, kind, length, pitch) of a made clip.
        ClipRecipe recipe;
        /// A WAV file relative to the audio folder; empty for a made clip.
        std::string file;
    };

    /// The clip of this name; nullptr (and an error logged) when the list has none or it fails to load.
    static AudioClipRef Get(std::string_view name);
    /// The list's entry of this name, or nullptr.
    static const Entry* Find(std::string_view name);
    /// Every entry, in list order.
    static const std::vector<Entry>& Entries();
    /// Reads a clip list from a file in place of the authored one; false with `error` set.
    static bool LoadList(const std::string& path, std::string& error);
    /// Forgets the list and the made clips (the authored list is read again on next use).
    static void Reset();
};

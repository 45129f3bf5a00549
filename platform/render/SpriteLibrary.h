#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

/// The game's sprites by name, as UI images name them: ones registered by code, else the authored
/// picture data/sprites/NAME.png, loaded on first use. Names are plain words (letters, digits, '_', '-'),
/// so a name never reaches outside that folder.
struct SpriteLibrary {
    /// Registers (or replaces) a sprite under a name.
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    /// The sprite of a name, or nullptr (with one warning per name) when there is none.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    /// Forgets every sprite (the engine calls this between tests).
    static void Reset();
};

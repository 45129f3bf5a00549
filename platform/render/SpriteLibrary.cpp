/*
 * Serves sprites by name from one map shared by the whole program. A lookup tries the map first
 * and, on a miss, checks the name, builds a path under the authored data folder and loads the PNG
 * there. The outcome is stored either way, so sprites registered from code and loaded ones are
 * found alike. Nothing here takes a lock, so calls have to come from one thread at a time.
 */
#include "platform/render/SpriteLibrary.h"

#include <filesystem>
#include <map>

#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
// A missing sprite is remembered as null, so the file system is asked once per name.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
// The comma expression calls Register for its effect and yields true, so the constant exists only
// to hook Reset up during static initialisation.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("SpriteLibrary", &SpriteLibrary::Reset), true);

// Accepts 1 to 64 characters: "muzzle_flash-2" passes, "ui/icon" and "a.b" do not. Dots and
// slashes are refused because the name becomes part of a path.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char above
    // 127 can be.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Each failure logs its own warning and gives null, which Find then stores.
std::shared_ptr<Sprite> LoadAuthored(std::string_view name) {
    if (!IsPlainName(name)) {
        Debug::LogWarning("no sprite named '" + std::string(name) + "' (not a plain name)");
        return nullptr;
    }
    const std::string path = Paths::AuthoredDataDir() + "/sprites/" + std::string(name) + ".png";
    if (!std::filesystem::exists(path)) {
        Debug::LogWarning("no sprite named '" + std::string(name) + "': drawn as a plain block");
        return nullptr;
    }
    std::string error;
    auto texture = Texture2D::Load(path, error);
    if (!texture) {
        Debug::LogWarning(error);
        return nullptr;
    }
    return Sprite::Create(texture);
}
}  // namespace

// Overwrites a remembered null too, so a sprite registered after a failed lookup is found from
// then on.
void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    sprites[name] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto found = sprites.find(name); found != sprites.end()) return found->second;
    auto sprite = LoadAuthored(name);
    // Stores null as well; without it a missing name would hit the disk and warn on every call.
    sprites.emplace(std::string(name), sprite);
    return sprite;
}

// Drops the remembered misses too, so files are looked for again. Sprites still held elsewhere
// live on through their shared pointers.
void SpriteLibrary::Reset() {
    sprites.clear();
}

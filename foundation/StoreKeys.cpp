/*
 * Builds store keys by plain concatenation and maps booleans onto the store's ints, so any nonzero
 * int reads as true while writing stores just 1 or 0.
 */
#include "foundation/StoreKeys.h"

#include "platform/store/PlayerPrefs.h"

namespace StoreKeys {

std::string Indexed(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

std::string VersionMarker(std::string_view version) {
    std::string key = "V";
    key += version;
    return key;
}

bool GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace StoreKeys

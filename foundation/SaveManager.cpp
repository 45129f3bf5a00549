/*
 * Keeps the settings record in memory and mirrors it, enciphered, in PlayerPrefs. Bootstrap
 * creates the component, Awake claims Instance and calls Load, and other code then edits `state`
 * and calls Save. Load leaves a usable record whatever it finds: the stored one, one with single
 * fields set back, or a new one. Without a pass phrase neither Load nor Save touches the store, so
 * changes last only for the run.
 */
#include "foundation/SaveManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/Helper.h"
#include "foundation/StoreKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"

namespace {
const Logger& Log() {
    static const Logger logger("SaveManager", "32");
    return logger;
}

// ReadFault::None leaves the switch for the final return, which also covers a value outside the
// enum.
const char* Describe(ReadFault fault) {
    switch (fault) {
        case ReadFault::NotBase64:
            return "not Base64";
        case ReadFault::DoesNotDecipher:
            return "does not decipher with this build's pass phrase";
        case ReadFault::DoesNotParse:
            return "not a settings record";
        case ReadFault::None:
            break;
    }
    return "unknown fault";
}

// Index 33 picks bit 1 and index -1 picks bit 31. The unsigned type keeps the shift into bit 31
// well defined.
std::uint32_t WeaponBit(int index) {
    // The low five bits pick the bit, for negative indices too.
    return std::uint32_t{1} << (static_cast<std::uint32_t>(index) & 31u);
}

// Unreadable records kept at most; only a pathological run of damaged saves would reach it.
constexpr int kMaxKeptUnreadable = 10;

const bool registered = (StaticReset::Register("SaveManager", [] { SaveManager::Instance = nullptr; }), true);
}  // namespace

SaveManager& SaveManager::Bootstrap() {
    (void)registered;
    if (Instance) return *Instance;
    // Instance is set in Awake, not here, so a component created any other way claims it by the
    // same path.
    return GameObject::Create("SaveManager").AddComponent<SaveManager>();
}

void SaveManager::Awake() {
    // A duplicate returns before Load, so it neither reads nor rewrites the store.
    if (Instance && Instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    Load();
}

void SaveManager::Load() {
    const std::string& passPhrase = Helper::hash();
    if (passPhrase.empty()) {
        // Without the pass phrase the stored record can be neither read nor replaced: leave it untouched.
        Log().Error("no pass phrase for the settings record (savePassphrase in " + AppSettings::FilePath() +
                    " or OFFLINE_SHOOTER_SAVE_PASSPHRASE); the settings live in memory only this run");
        state = SaveState{};
        return;
    }
    if (!PlayerPrefs::HasKey(StoreKeys::Save)) {
        state = SaveState{};
        Save();
        return;
    }
    std::string stored = PlayerPrefs::GetString(StoreKeys::Save);
    // Decrypt fills this in when it fails. A text that deciphers but does not parse is marked
    // separately below.
    ReadFault fault = ReadFault::None;
    std::optional<SaveState> record;
    std::vector<std::string> badFields;
    if (auto plain = Helper::Decrypt(stored, passPhrase, &fault)) {
        record = Helper::Deserialize<SaveState>(*plain, &badFields);
        if (!record) fault = ReadFault::DoesNotParse;
    }
    if (!record) {
        ReplaceUnreadable(stored, Describe(fault));
        return;
    }
    state = *record;
    // A record with no bad fields is not written back.
    if (badFields.empty()) return;
    std::string names;
    for (const std::string& name : badFields)
        names += (names.empty() ? "" : ", ") + name;
    const bool several = badFields.size() > 1;
    Log().Warning("the settings record's " + std::string(several ? "fields " : "field ") + names +
                  (several ? " are not numbers; they read" : " is not a number; it reads") +
                  " as a new record's value and the rest of the record stands");
    // Stores the replaced values, so the next load does not meet the same bad fields.
    Save();
}

void SaveManager::ReplaceUnreadable(const std::string& stored, const char* reason) {
    // An earlier unreadable record stays where it was kept; each later one takes the next number.
    std::string key(StoreKeys::SaveUnreadable);
    // Stops at the first free key. The plain key and ".2" to ".10" make ten; if all are taken, the
    // loop ends with `key` on ".10", still occupied, which the test below detects.
    for (int n = 2; PlayerPrefs::HasKey(key) && n <= kMaxKeptUnreadable; ++n)
        key = std::string(StoreKeys::SaveUnreadable) + "." + std::to_string(n);
    if (PlayerPrefs::HasKey(key)) {
        Log().Warning(std::string("the stored settings record is unreadable (") + reason + "); " +
                      std::to_string(kMaxKeptUnreadable) +
                      " unreadable records are kept already, so this one is dropped and a new record "
                      "replaces it");
    } else {
        Log().Warning(std::string("the stored settings record is unreadable (") + reason +
                      "); it is kept under \"" + key + "\" and a new record replaces it");
        // Must happen before Save() below, which overwrites the original text under the main key.
        PlayerPrefs::SetString(key, stored);
    }
    state = SaveState{};
    Save();
}

// Returning early without a pass phrase leaves an existing record as it was.
void SaveManager::Save() {
    const std::string& passPhrase = Helper::hash();
    if (passPhrase.empty()) return;
    PlayerPrefs::SetString(StoreKeys::Save, Helper::Encrypt(Helper::Serialize(state), passPhrase));
}

// A later Save() writes the old values back, since they are still in `state`. Without one, the
// next Load finds no key and starts a new record.
void SaveManager::ResetSave() {
    PlayerPrefs::DeleteKey(StoreKeys::Save);
}

bool SaveManager::isWeaponUnlocked(int index) const {
    return (static_cast<std::uint32_t>(state.weaponUnlocked) & WeaponBit(index)) != 0;
}

// The bit is set on an unsigned copy. Index 31 sets the sign bit, so the stored number can be
// negative and should be read as a mask, not compared by size.
void SaveManager::UnlockWeapon(int index) {
    state.weaponUnlocked =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(state.weaponUnlocked) | WeaponBit(index));
}

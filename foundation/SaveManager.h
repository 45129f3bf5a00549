#pragma once
#include "foundation/SaveState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// Holds the app's one settings record: loads it when it wakes, writes it back enciphered under "save".
/// Survives scene loads; a second SaveManager destroys its own object.
class SaveManager : public Behaviour {
public:
    /// The one SaveManager of the app (null before the first has woken).
    static inline Ref<SaveManager> Instance;

    /// The current record; every scene reads and writes its fields in place, then calls Save().
    SaveState state;
    /// 1 once the start-up routine took the later-launch branch; read by the main menu.
    int Session = 0;

    /// Creates the surviving object "SaveManager" unless one exists; returns the instance.
    static SaveManager& Bootstrap();

    void Awake() override;

    /// Reads "save" into `state`; a missing record, or one that cannot be deciphered or is not XML of
    /// the record, is replaced by a new record saved at once (the unreadable text is first kept under
    /// "save.unreadable", a later one under "save.unreadable.2", ".3"... up to ten). A field that is
    /// not a number reads as a new record's value, with a warning, and the rest of the record stands.
    void Load();
    /// Writes `state` enciphered to "save" (the store is not flushed).
    void Save();
    /// Deletes "save"; `state` stays as it is.
    void ResetSave();
    /// Bit (index mod 32) of `state.weaponUnlocked`.
    bool isWeaponUnlocked(int index) const;
    /// Sets that bit, without saving.
    void UnlockWeapon(int index);

private:
    void ReplaceUnreadable(const std::string& stored, const char* reason);
};

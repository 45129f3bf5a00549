#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// Asks the store's in-app review service to show its rating sheet. The caller owns the once-per-player
/// rule; this manager only refuses a second request while one is running, and does nothing offline.
/// Lives on a service object that survives scene loads.
class InAppReviewManager : public Behaviour {
public:
    /// The live manager.
    static Ref<InAppReviewManager> instance;

    /// Writes the debug log.
    bool isDebugLog = false;
    /// The running request, or none.
    Coroutine ReviewRoutineTemp;

    /// The live manager, found among the loaded objects (and kept across loads) when the static is empty;
    /// may be null.
    static InAppReviewManager* Instance();

    /// Starts a request when the device is online and none is running; otherwise does nothing.
    void Review();
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view msg) const;

    void Awake() override;
    void OnDisable() override;

private:
    Routine ReviewRoutine();
};

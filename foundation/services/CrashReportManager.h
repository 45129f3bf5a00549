#pragma once
#include <string_view>

#include "foundation/services/InitilizeStatus.h"
#include "foundation/services/LogType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/MulticastEvent.h"

/// Starts the crash-report service. Other code writes into the crash log itself, while the status here
/// is `Initilized`. Lives on a service object that survives scene loads.
class CrashReportManager : public Behaviour {
public:
    /// The live wrapper.
    static Ref<CrashReportManager> instance;
    /// Where the start-up stands; read before writing into the crash log.
    static InitilizeStatus initilizeStatus;

    /// The success step has run.
    bool _isInitialized = false;
    /// Start by itself, after `startingDelay` seconds of real time.
    bool isAutoInitilized = true;
    bool isStartingDelay = true;
    float startingDelay = 0.3f;
    /// Writes the debug log.
    bool isDebugLog = false;
    /// Raised 0.3 s of game time after the success step.
    MulticastEvent onInitilizedEvent;

    /// The live wrapper, found among the loaded objects (and kept across loads) when the static is
    /// empty; may be null.
    static CrashReportManager* Instance();
    /// The guarded start. While a sibling is initialising it tries again 5 s of game time later.
    void InitializeCrashReports();
    /// The crash-report success step: the default app, uncaught exceptions reported as fatal.
    void InitilizedSuccess();
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view message, LogType logType = LogType::msg) const;
    /// Puts the statics back to their start values (between tests).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    const MessageTable& Messages() const override;

private:
    Routine StartRoutine();
    void OnInitilizedEventWithDelay();
};

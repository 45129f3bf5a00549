#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/EventDictionary.h"
#include "foundation/services/InitilizeStatus.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MulticastEvent.h"

/// The game's channel to the analytics service. Events sent before the service is ready are kept and
/// sent, in a fixed order, once it is; the overload with ready-made parameters drops them instead.
/// Lives on a service object that survives scene loads. Sends never throw.
class AnalyticsManager : public Behaviour {
public:
    /// An event with one string parameter, kept until the service is ready.
    struct EventWithParameter {
        std::string eventName;
        std::string parameterKey;
        std::string parameterValue;
    };
    /// An event with named values, kept until the service is ready.
    struct EventWithDictionary {
        std::string eventName;
        EventDictionary dictionary;
    };

    /// The live wrapper.
    static Ref<AnalyticsManager> instance;
    /// Where the start-up stands.
    static InitilizeStatus initilizeStatus;
    /// Events waiting for the service, by overload; sent in this order, each in the order queued.
    static std::vector<std::string> pendingEventList;
    static std::vector<EventWithParameter> pendingEventWithParameterList;
    static std::vector<EventWithDictionary> pendingEventWithDictionary;
    /// Each pending list keeps at most this many events; a full list drops its oldest.
    static constexpr std::size_t kPendingLimit = 200;
    /// Pending events dropped so far because their list was full.
    static std::size_t droppedPendingEvents;

    /// Start by itself, after `startingDelay` seconds of real time.
    bool isAutoInitilized = true;
    bool isStartingInitilizeDelay = true;
    float startingDelay = 0.1f;
    /// Writes the debug log.
    bool isDebugLog = false;
    /// Raised 0.3 s of game time after the success step.
    MulticastEvent onInitilizedEvent;

    /// The live wrapper, found among the loaded objects (and kept across loads) when the static is
    /// empty; may be null.
    static AnalyticsManager* Instance();
    /// The analytics service is ready: campaign and match managers send their own events only then.
    static bool IsInitialized();

    /// An event without parameters.
    static void SendAnalytics(std::string_view eventName);
    /// An event with one string parameter.
    static void SendAnalytics(std::string_view eventName, std::string_view parameterKey,
                              std::string_view parameterValue);
    /// An event with one string parameter per entry (the value's text, taken when it is sent).
    static void SendAnalytics(std::string_view eventName, const EventDictionary& dataCollection);
    /// An event with parameters built by the caller; dropped when the service is not ready.
    static void SendAnalytics(std::string_view eventName, std::span<const AnalyticsParameter> dataCollection);

    /// The guarded start: returns while any start is in flight, when started, or offline.
    void InitilizeAnalytics();
    /// The analytics success step: collection on, user property, session time-out, flush.
    void InitilizedSuccess();
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view msg) const;
    /// Puts the statics back to their start values (between tests).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    /// Sends what is pending as soon as the service is ready, without waiting for another send.
    void Update() override;
    const MessageTable& Messages() const override;

private:
    static bool isInitialized;
    static bool Ready();
    static void Log(std::string_view msg);
    static void StartIfIdle();
    static void SendPendingListEvent();
    static bool AnyPending();
    template <class Item>
    static void KeepPending(std::vector<Item>& list, Item item);
    Routine StartRoutine();
    void OnInitilizedEventWithDelay();

    bool wasReady = false;
};

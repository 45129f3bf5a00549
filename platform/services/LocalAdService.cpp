/*
 * Plays the part of an ad SDK locally: each load gets a handle and an entry in `units`, and
 * delayed main-thread work answers the load and ends a full-screen show. A unit goes from Loading
 * to Loaded or Spent, and from Loaded to Showing; a full-screen ad then ends as Spent, while a
 * hidden banner returns to Loaded. Outcomes leave through Deliver, which hands the event to the
 * handler by way of RunOnWorkerThread. Initialisation must have completed by the time a load is
 * answered, or that load fails.
 */
#include "platform/services/LocalAdService.h"

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/device/AdNetwork.h"
#include "platform/services/LocalAdPanel.h"
#include "platform/services/MainThreadExecutor.h"
#include "platform/services/WorkerThread.h"
#include "platform/time/Time.h"

namespace {
constexpr const char* kAdapter = "StandInAdapter";

bool Online() {
    return Application::internetReachability != NetworkReachability::NotReachable;
}

bool Rewards(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

std::string Named(AdHandle handle, AdFormat format, const std::string& unitId) {
    return std::string(AdFormatName(format)) + " " + unitId + " (ad " + std::to_string(handle) + ")";
}
}  // namespace

LocalAdService::LocalAdService(std::shared_ptr<ServicesLog> log, double initSeconds)
    : log(std::move(log)), initSeconds(initSeconds) {}

LocalAdService::~LocalAdService() {
    // What is on screen goes with the SDK (the panels belong to a world that may still run).
    if (!World::HasCurrent()) return;
    for (auto& [handle, unit] : units)
        if (GameObject* panel = unit.panel.get()) Object::Destroy(panel);
}

void LocalAdService::Initialize(std::string_view appId, AdInitCompletion completion) {
    // The log tells only whether an app id was given, not the id itself.
    Write(std::string("initialise (app id: ") + (appId.empty() ? "missing" : "set") + ")");
    // A repeated call is logged and returns at once; its completion is not kept.
    if (initialising || initialised) {
        Write("already initialising or initialised");
        return;
    }
    initialising = true;
    // The service must be owned by a shared_ptr, otherwise this reference is empty and the delayed
    // work does nothing. Being weak, it does not keep the service alive while the work waits.
    std::weak_ptr<LocalAdService> weak = weak_from_this();
    MainThreadExecutor::PostAfterRealtime(initSeconds, [weak, completion = std::move(completion)] {
        auto self = weak.lock();
        if (!self) return;
        self->initialising = false;
        self->initialised = true;
        self->Write("initialised");
        AdInitStatus status;
        status.adapters[kAdapter] = true;
        if (completion) RunOnWorkerThread([&] { completion(status); });
    });
}

void LocalAdService::SetEventHandler(AdEventHandler eventHandler) {
    std::lock_guard lock(handlerMutex);
    handler = std::move(eventHandler);
}

AdHandle LocalAdService::Load(AdFormat format, std::string_view unitId) {
    // Size and position are read only for banners; a banner loaded this way is a Standard one at
    // the top.
    return Start(format, unitId, BannerSize::Standard, AdPosition::Top);
}

AdHandle LocalAdService::LoadBanner(std::string_view unitId, BannerSize size, AdPosition position) {
    return Start(AdFormat::Banner, unitId, size, position);
}

AdHandle LocalAdService::Start(AdFormat format, std::string_view unitId, BannerSize size,
                               AdPosition position) {
    const AdHandle handle = nextHandle++;
    Unit& unit = units[handle];
    unit.format = format;
    unit.unitId = std::string(unitId);
    unit.size = size;
    unit.position = position;
    Write("load " + Named(handle, format, unit.unitId));
    std::weak_ptr<LocalAdService> weak = weak_from_this();
    // The handle is captured rather than the unit, because Destroy may erase the unit before the
    // answer is due.
    MainThreadExecutor::PostAfterRealtime(AdNetwork::loadSeconds, [weak, handle] {
        if (auto self = weak.lock()) self->AnswerLoad(handle);
    });
    return handle;
}

bool LocalAdService::NextRequestFills() {
    // Evenly spread: after n requests, floor(n × fill / 100) of them have filled.
    ++requests;
    // With a fill of 60, requests 1 to 5 give 0, 1, 1, 2 and 3 after the division, so the 2nd, 4th
    // and 5th fill.
    if (requests * AdNetwork::fillPercent / 100 <= fills) return false;
    ++fills;
    return true;
}

void LocalAdService::AnswerLoad(AdHandle handle) {
    auto found = units.find(handle);
    // A unit destroyed while loading is no longer in the map, so its load ends without an event.
    if (found == units.end() || found->second.state != State::Loading) return;
    Unit& unit = found->second;
    AdEvent event = EventOf(AdEventKind::FailedToLoad, handle, unit);
    // The first reason that applies is the one reported. NextRequestFills comes last because it
    // counts the request: a load refused for an earlier reason does not shift the fill pattern.
    if (unit.unitId.empty())
        event.error = {AdErrorCode::kInvalidRequest, "the ad unit identifier is empty"};
    else if (!initialised)
        event.error = {AdErrorCode::kInternal, "the SDK is not initialised"};
    else if (!Online())
        event.error = {AdErrorCode::kNetworkError, "no internet connection"};
    else if (!NextRequestFills())
        event.error = {AdErrorCode::kNoFill, "no ad to show"};
    else
        event.kind = AdEventKind::Loaded;

    if (event.kind == AdEventKind::Loaded) {
        unit.state = State::Loaded;
        unit.response.responseId = "response-" + std::to_string(handle);
        unit.response.loadedAdapter = StandInSource();
        unit.response.extras = {{"mediation_group_name", "Stand-in group"}};
        // The event was made before the response was filled in, so it needs the response again.
        event.response = unit.response;
        Write("loaded " + Named(handle, unit.format, unit.unitId));
    } else {
        unit.state = State::Spent;
        Write("failed to load " + Named(handle, unit.format, unit.unitId) + ": " + event.error.message);
    }
    Deliver(event);
}

bool LocalAdService::IsLoaded(AdHandle handle) const {
    auto found = units.find(handle);
    if (found == units.end()) return false;
    const Unit& unit = found->second;
    // A banner on screen still counts as loaded, whereas a full-screen ad stops being loaded once
    // its show begins.
    if (unit.format == AdFormat::Banner) return unit.state == State::Loaded || unit.state == State::Showing;
    return unit.state == State::Loaded;
}

void LocalAdService::Show(AdHandle handle) {
    auto found = units.find(handle);
    if (found == units.end()) {
        Write("show refused: no ad " + std::to_string(handle));
        return;
    }
    Unit& unit = found->second;
    if (unit.format == AdFormat::Banner) {
        ShowBanner(handle, unit);
        return;
    }
    if (unit.state != State::Loaded) {
        Write("failed to show " + Named(handle, unit.format, unit.unitId) + ": not ready");
        AdEvent event = EventOf(AdEventKind::FailedToShow, handle, unit);
        event.error = {AdErrorCode::kNotReady, "the ad is not ready"};
        Deliver(event);
        return;
    }
    ShowFullScreen(handle, unit);
}

void LocalAdService::ShowFullScreen(AdHandle handle, Unit& unit) {
    unit.state = State::Showing;
    // The number ties the close control and the timer below to this one show.
    unit.showNumber = ++shows;
    std::weak_ptr<LocalAdService> weak = weak_from_this();
    const std::uint64_t number = unit.showNumber;
    // Without a running world the panel is null, but the show goes on: its events are raised and
    // the timer ends it.
    unit.panel = LocalAdPanel::CreateFullScreen("Advertisement: " + std::string(AdFormatName(unit.format)),
                                                [weak, handle, number] {
                                                    if (auto self = weak.lock())
                                                        self->EndShow(handle, number, false);
                                                });
    Write("showing " + Named(handle, unit.format, unit.unitId) + " for " +
          std::to_string(AdNetwork::showSeconds) + " s");
    Deliver(EventOf(AdEventKind::Opened, handle, unit));
    Deliver(EventOf(AdEventKind::Impression, handle, unit));
    Deliver(EventOf(AdEventKind::Paid, handle, unit));
    MainThreadExecutor::PostAfterRealtime(AdNetwork::showSeconds, [weak, handle, number] {
        if (auto self = weak.lock()) self->EndShow(handle, number, true);
    });
}

void LocalAdService::ShowBanner(AdHandle handle, Unit& unit) {
    // Unlike a full-screen ad, a banner that is not loaded raises no FailedToShow event; the
    // refusal is only logged.
    if (unit.state != State::Loaded && unit.state != State::Showing) {
        Write("banner not shown, not loaded: " + Named(handle, unit.format, unit.unitId));
        return;
    }
    // Showing a visible banner again must not raise a second Impression and Paid. After a Hide,
    // the next show does raise both again, with the same panel made active.
    if (unit.bannerVisible) return;
    if (!unit.panel)
        unit.panel = LocalAdPanel::CreateBanner("Advertisement", unit.size, unit.position);
    else
        unit.panel->SetActive(true);
    unit.state = State::Showing;
    unit.bannerVisible = true;
    Write("banner shown " + Named(handle, unit.format, unit.unitId));
    Deliver(EventOf(AdEventKind::Impression, handle, unit));
    Deliver(EventOf(AdEventKind::Paid, handle, unit));
}

void LocalAdService::EndShow(AdHandle handle, std::uint64_t showNumber, bool watched) {
    auto found = units.find(handle);
    if (found == units.end()) return;
    Unit& unit = found->second;
    // The close control and the timer both end up here. Whichever comes first makes the unit
    // Spent, and the other one stops at this check, so Closed is raised once.
    if (unit.state != State::Showing || unit.showNumber != showNumber) return;
    unit.state = State::Spent;
    if (GameObject* panel = unit.panel.get()) Object::Destroy(panel);
    unit.panel = nullptr;
    Write(std::string(watched ? "played through and closed " : "closed by the player ") +
          Named(handle, unit.format, unit.unitId));
    // The reward needs a show that ran its full time, and it is delivered before Closed; closing
    // early gives Closed alone.
    if (watched && Rewards(unit.format)) {
        AdEvent reward = EventOf(AdEventKind::EarnedReward, handle, unit);
        reward.reward = StandInReward();
        Deliver(reward);
    }
    Deliver(EventOf(AdEventKind::Closed, handle, unit));
}

void LocalAdService::Hide(AdHandle handle) {
    auto found = units.find(handle);
    // Ads other than a visible banner are left alone, because only ShowBanner sets this flag.
    if (found == units.end() || !found->second.bannerVisible) return;
    Unit& unit = found->second;
    unit.bannerVisible = false;
    // Back in Loaded with its panel merely inactive, the banner can be shown again without a new
    // load.
    unit.state = State::Loaded;
    if (GameObject* panel = unit.panel.get()) panel->SetActive(false);
    Write("banner hidden " + Named(handle, unit.format, unit.unitId));
}

void LocalAdService::SetPosition(AdHandle handle, AdPosition position) {
    auto found = units.find(handle);
    if (found == units.end()) return;
    // The position is stored even without a panel, so a banner not yet shown is created in the new
    // place.
    found->second.position = position;
    if (GameObject* panel = found->second.panel.get()) LocalAdPanel::PlaceBanner(*panel, position);
}

void LocalAdService::Destroy(AdHandle handle) {
    auto found = units.find(handle);
    if (found == units.end()) return;
    // A full-screen ad destroyed in mid-show is first closed as not watched: the handler gets
    // Closed but no reward.
    if (found->second.format != AdFormat::Banner && found->second.state == State::Showing)
        EndShow(handle, found->second.showNumber, false);
    // EndShow has run the handler, which may itself have destroyed this ad, so the iterator is
    // looked up afresh.
    found = units.find(handle);
    if (found == units.end()) return;
    if (GameObject* panel = found->second.panel.get()) Object::Destroy(panel);
    Write("destroyed " + Named(handle, found->second.format, found->second.unitId));
    units.erase(found);
}

AdEvent LocalAdService::EventOf(AdEventKind kind, AdHandle handle, const Unit& unit) const {
    AdEvent event;
    event.kind = kind;
    event.handle = handle;
    event.format = unit.format;
    event.unitId = unit.unitId;
    event.response = unit.response;
    // Only a Paid event carries a value, taken from the AdNetwork settings at the moment the event
    // is made.
    if (kind == AdEventKind::Paid)
        event.value = {AdNetwork::revenueMicros, AdNetwork::currencyCode, AdPrecision::Precise};
    return event;
}

void LocalAdService::Deliver(AdEvent event) {
    if (event.kind == AdEventKind::Paid)
        Write("paid " + std::to_string(event.value.valueMicros) + " micros " + event.value.currencyCode +
              " for " + Named(event.handle, event.format, event.unitId));
    AdEventHandler target;
    {
        std::lock_guard lock(handlerMutex);
        // The handler is copied under the lock and called after its release, so it may call
        // SetEventHandler without deadlock; the replacement receives later events.
        target = handler;
    }
    // The work refers to local variables, so it has to be finished before this method returns.
    if (target) RunOnWorkerThread([&] { target(event); });
}

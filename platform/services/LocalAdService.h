#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "platform/services/ServicesLog.h"

/// The local ad SDK. Loads answer after the device's load delay (AdNetwork): offline with a network
/// error, otherwise filled in the device's fill ratio (spread evenly, so a run replays exactly) or with no
/// fill. A shown full-screen ad is a panel over the game whose close control closes it; left alone it
/// plays the device's show duration, pays its reward (rewarded kinds) and closes. Each show pays the
/// device's revenue per impression. Every event is delivered from a worker thread; every call and event is
/// written to the services log.
class LocalAdService : public AdService, public std::enable_shared_from_this<LocalAdService> {
public:
    /// `log`: where calls go; `initSeconds`: real seconds initialisation takes.
    LocalAdService(std::shared_ptr<ServicesLog> log, double initSeconds);
    ~LocalAdService() override;
    /// Answers with one ready adapter, offline too (the adapters start without a network).
    void Initialize(std::string_view appId, AdInitCompletion completion) override;
    /// Thread-safe.
    void SetEventHandler(AdEventHandler handler) override;
    /// Answered after AdNetwork::loadSeconds.
    AdHandle Load(AdFormat format, std::string_view unitId) override;
    /// Answered after AdNetwork::loadSeconds.
    AdHandle LoadBanner(std::string_view unitId, BannerSize size, AdPosition position) override;
    /// A loaded ad not yet shown; a loaded banner.
    bool IsLoaded(AdHandle handle) const override;
    /// Puts up the panel (or the banner) and pays an impression.
    void Show(AdHandle handle) override;
    /// Hides a banner.
    void Hide(AdHandle handle) override;
    /// Moves a banner.
    void SetPosition(AdHandle handle, AdPosition position) override;
    /// Closes what is on screen and forgets the ad object.
    void Destroy(AdHandle handle) override;

    /// The reward every rewarded unit pays.
    static AdReward StandInReward() { return {"coins", 10.0}; }
    /// The source every filled load names.
    static AdSourceInfo StandInSource() { return {"Stand-in network", "1001", "Stand-in instance", "2001"}; }

private:
    enum class State { Loading, Loaded, Showing, Spent };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        State state = State::Loading;
        BannerSize size = BannerSize::Standard;
        AdPosition position = AdPosition::Top;
        AdResponseInfo response;
        Ref<GameObject> panel;
        bool bannerVisible = false;
        std::uint64_t showNumber = 0;
    };

    AdHandle Start(AdFormat format, std::string_view unitId, BannerSize size, AdPosition position);
    void AnswerLoad(AdHandle handle);
    bool NextRequestFills();
    void ShowFullScreen(AdHandle handle, Unit& unit);
    void ShowBanner(AdHandle handle, Unit& unit);
    void EndShow(AdHandle handle, std::uint64_t showNumber, bool watched);
    void Deliver(AdEvent event);
    AdEvent EventOf(AdEventKind kind, AdHandle handle, const Unit& unit) const;
    void Write(const std::string& text) { log->Write("ads", text); }

    std::shared_ptr<ServicesLog> log;
    double initSeconds;
    bool initialised = false;
    bool initialising = false;
    mutable std::mutex handlerMutex;
    AdEventHandler handler;
    std::map<AdHandle, Unit> units;
    AdHandle nextHandle = 1;
    std::int64_t requests = 0;
    std::int64_t fills = 0;
    std::uint64_t shows = 0;
};

/*
 * Sends out what the ads report about themselves: analytics events, revenue and exceptions. The
 * SendAnalytics overloads build parameters on the calling thread and pass them through Queue to
 * the main thread, where the manager's analytics queue takes them. OnPaid spreads one paid
 * impression over analytics, attribution, marketing and a running revenue total. Amounts arrive in
 * micros and are divided by a million where a currency amount is needed. Exceptions are turned
 * into text where they are caught, and that text, not the exception, travels to the crash log.
 */
#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "ads/AdMediationManager.h"
#include "foundation/MainThreadQueue.h"
#include "foundation/services/AttributionManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/MarketingEventManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/services/ConfigText.h"
#include "platform/services/VendorServices.h"
#include "platform/store/PlayerPrefs.h"

using Manager = AdMediationManager;

namespace {
// Holds the revenue not yet reported, as text. Renaming the key would abandon the sum already
// gathered on a device.
constexpr const char* kRevenueKey = "AdRevenueKey";
// Micros in one unit of currency: 2500 micros are 0.0025.
constexpr double kMicros = 1'000'000.0;
// The analytics service's own names of an event's value and currency.
constexpr const char* kValueParameter = "value";
constexpr const char* kCurrencyParameter = "currency";

// The character goes in as unsigned char because std::tolower is undefined for negative values,
// which a plain char may hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A missing extra gives an empty text, so the record built from it has the same set of keys for
// each impression.
std::string ExtraOr(const AdResponseInfo& response, const char* key) {
    auto found = response.extras.find(key);
    return found == response.extras.end() ? std::string() : found->second;
}

// Hands an event to the manager's queue on the main thread: the overloads may be called from anywhere.
void Queue(std::string name, std::optional<std::vector<AnalyticsParameter>> parameters) {
    // The lambda owns its copies, since the caller's strings may be gone when it runs. It is
    // mutable so that they can be moved on once more. The analytics queue is looked up when the
    // lambda runs, and an event that finds none is dropped.
    MainThreadQueue::Enqueue([name = std::move(name), parameters = std::move(parameters)]() mutable {
        if (AnalyticsSendQueue* queue = Manager::analyticsQueue.get())
            queue->Push(std::move(name), std::move(parameters));
    });
}
}  // namespace

// --- Analytics overloads ---

void Manager::SendAnalytics(EventName e, ParameterKey k, ParameterValue v) {
    // The switch is tested when the event is raised. Turning it off later does not stop events
    // already on their way.
    if (!isAdsAnalytics) return;
    try {
        // NameOf returns fixed texts, and they are copied into strings before they leave this
        // thread.
        Queue(NameOf(e), std::vector{AnalyticsParameter::String(NameOf(k), NameOf(v))});
    } catch (const std::exception& ex) {
        SendExceptionToCrashReports(ex, "", "SendAnalytics");
    }
}

void Manager::SendAnalytics(EventName e, ParameterKey k, double v) {
    if (!isAdsAnalytics) return;
    try {
        // Sends the value as a number, so it is not turned into text on the way as in the
        // overloads that take names.
        Queue(NameOf(e), std::vector{AnalyticsParameter::Double(NameOf(k), v)});
    } catch (const std::exception& ex) {
        SendExceptionToCrashReports(ex, "", "SendAnalytics");
    }
}

void Manager::SendAnalytics(std::string_view e, std::string_view k, std::string_view v) {
    if (!isAdsAnalytics) return;
    try {
        // A string_view does not own its text, so each one is copied before the event is queued.
        Queue(std::string(e), std::vector{AnalyticsParameter::String(std::string(k), std::string(v))});
    } catch (const std::exception& ex) {
        SendExceptionToCrashReports(ex, "", "SendAnalytics");
    }
}

void Manager::SendAnalytics(std::string_view e) {
    if (!isAdsAnalytics) return;
    try {
        // Passes no parameter list at all, which the queue can tell from an empty list.
        Queue(std::string(e), std::nullopt);
    } catch (const std::exception& ex) {
        SendExceptionToCrashReports(ex, "", "SendAnalytics");
    }
}

// Takes the list by value and moves it on, so a caller that passes a temporary pays for no copy.
void Manager::SendAnalytics(std::string_view e, std::vector<AnalyticsParameter> ps) {
    if (!isAdsAnalytics) return;
    try {
        Queue(std::string(e), std::move(ps));
    } catch (const std::exception& ex) {
        SendExceptionToCrashReports(ex, "", "SendAnalytics");
    }
}

// --- Revenue ---

std::string Manager::AdFormatNameOf(AdKind kind) const {
    // The two native kinds have names of their own here, and the rest use the prefix from their
    // kind's description. OnPaid uses the result as the ad format and, in lower case, as the
    // attribution type.
    switch (kind) {
        case AdKind::NativeOverlay:
            return "NativeOverlay";
        case AdKind::NativeOverlayFullScreen:
            return "NativeOverlayFullScreen";
        default:
            return Info(kind).prefix;
    }
}

// Spreads one paid impression over its receivers. Attribution gets units of currency, while
// analytics and marketing get the micros unchanged.
void Manager::OnPaid(const AdUnit& unit, const AdEvent& event) {
    const std::int64_t micros = event.value.valueMicros;
    const std::string format = AdFormatNameOf(unit.kind);
    SendAnalytics(Info(unit.kind).event, ParameterKey::ECPM, static_cast<double>(micros));

    // The whole report reached the main thread through MainThreadQueue before this runs, so attribution and
    // then marketing hear of it in that order, here.
    if (AttributionManager* attribution = AttributionManager::Instance()) {
        // Empty texts are replaced before sending: the currency by USD, and the unit and type by
        // "unknown". Marketing gets the currency code as it came, even when it is empty.
        AttributionAdRevenue record;
        record.monetizationNetwork = kAttributionAdKitNetwork;
        record.mediationNetwork = AttributionMediationNetwork::AdKit;
        record.currencyIso4217Code = event.value.currencyCode.empty() ? "USD" : event.value.currencyCode;
        record.eventRevenue = static_cast<double>(micros) / kMicros;
        const std::string type = Lower(format);
        attribution->SendEvent_AdRevenue(record, {{"ad_unit", unit.id.empty() ? "unknown" : unit.id},
                                                  {"ad_type", type.empty() ? "unknown" : type},
                                                  {"placement", "place"}});
    }
    // Native ads don't go to marketing from here, but they do count towards the revenue total
    // below.
    if (unit.kind != AdKind::NativeOverlay && unit.kind != AdKind::NativeOverlayFullScreen)
        RevenueEventSendToMarketing(micros, event.value.currencyCode, event.value.precision, event.response,
                                    unit.id, format);
    AdImpressionCustomEvent(static_cast<double>(micros));
}

void Manager::RevenueEventSendToMarketing(std::int64_t valueMicros, std::string_view currencyCode,
                                          AdPrecision precision, const AdResponseInfo& response,
                                          std::string_view adUnitID, std::string_view adFormat) {
    // Whatever is thrown in here is swallowed, so that OnPaid can still go on to the revenue
    // total.
    try {
        MarketingEventManager* marketing = MarketingEventManager::Instance();
        // Without an initialized marketing service the record is dropped and not kept for later.
        if (!marketing || !marketing->isInitialized) return;
        const AdSourceInfo& source = response.loadedAdapter;
        // The keys are what the receiver reads, so they must keep their spelling. The amount stays
        // in whole micros, and the precision is sent as the enumeration's number.
        MarketingProperties record = {
            {"device_ad_mediation_platform", std::string(kMarketingAdKitPlatform)},
            {"value", valueMicros},
            {"currency_code", std::string(currencyCode)},
            {"precision", static_cast<std::int64_t>(precision)},
            {"ad_unit_id", std::string(adUnitID)},
            {"ad_source_name", source.adSourceName},
            {"ad_source_id", source.adSourceId},
            {"ad_source_instance_name", source.adSourceInstanceName},
            {"ad_source_instance_id", source.adSourceInstanceId},
            {"mediation_group_name", ExtraOr(response, "mediation_group_name")},
            {"mediation_ab_test_name", ExtraOr(response, "mediation_ab_test_name")},
            {"mediation_ab_test_variant", ExtraOr(response, "mediation_ab_test_variant")},
            {"ad_format", std::string(adFormat)},
        };
        marketing->SendEvent_AdRevenue(record, "");
    } catch (...) {
        // Marketing revenue is best effort; the other reports of the impression went out already.
    }
}

// Gathers revenue until it reaches a threshold, then reports the sum as one event and starts again
// from zero. With a threshold of 0.01 and 0.008 stored, a payment of 2500 micros gives 0.0105,
// which is sent whole. With 0.005 stored the sum is 0.0075, which is only saved.
void Manager::AdImpressionCustomEvent(double rev) {
    try {
        // Refreshes the threshold before the comparison. Without a remote service the present one
        // is used.
        if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
            remote->GetRemoteConfig("ROAS_Threshold_Revenue", RemoteConfig_Type::Double, RevenueThreshold,
                                    ConfigText::FromDouble(RevenueThreshold));
        // Has its own handler, so unreadable stored text does not lose the payment now being
        // counted.
        try {
            custom_revenue = ConfigText::ToDouble(PlayerPrefs::GetString(kRevenueKey, "0"));
        } catch (const ConfigText::FormatError&) {
            custom_revenue = 0.0;  // a damaged total starts again from nothing
        }
        const double total = rev / kMicros + custom_revenue;
        // A sum equal to the threshold is already reported.
        if (total >= RevenueThreshold) {
            SendAnalytics("ad_impression_custom",
                          std::vector{AnalyticsParameter::Double(kValueParameter, total),
                                      AnalyticsParameter::String(kCurrencyParameter, "USD")});
            // The total goes back to zero after the event has been handed over. What lay above the
            // threshold was part of the event and is not carried forward.
            PlayerPrefs::SetString(kRevenueKey, "0");
        } else {
            PlayerPrefs::SetString(kRevenueKey, ConfigText::FromDouble(total));
        }
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "AdImpressionCustomEvent");
    }
}

// --- Exception reports ---

std::string Manager::ExceptionText(const std::exception& e, std::string_view script, std::string_view caller,
                                   bool isStatic) {
    // An empty script name falls back to the manager's name, or to "NotDefine" on the static road,
    // where no manager is involved.
    const std::string scriptName =
        !script.empty() ? std::string(script) : (isStatic ? "NotDefine" : "AdMediationManager");
    const std::string what = e.what();
    // Gives the thrown type and not just std::exception, because e is a reference to a class with
    // virtual functions. The spelling of the name depends on the compiler.
    const std::string source = typeid(e).name();
    // The language keeps no stack trace of an exception; the report says where it was caught instead.
    const std::string trace = "caught in " + scriptName + "." + std::string(caller);
    return "__Exception Occurs__\n\nScript Name : " + scriptName + "\n" +
           (isStatic ? "Functiona Name : " : "Functiona Name :") + std::string(caller) + "\n" +
           "Exeption Msg : " + what + "\n Exception Data : " + "\nException Source : " + source +
           "\nException StackTrace : " + trace + "\nException All Details : " + trace;
}

void Manager::SendExceptionToCrashReports(const std::exception& e, std::string_view script,
                                          std::string_view caller) {
    // Built here because the exception lives only as long as the caller's handler, while the crash
    // log is written later. The lambda takes a copy of the text.
    const std::string text = ExceptionText(e, script, caller, false);
    ShowDebugLog(text);
    // The switch governs the crash log alone, as the text has gone to ShowDebugLog by now.
    if (!isSendAnalyticsToCrashReports) return;
    MainThreadQueue::Enqueue([text] {
        // Only into a crash log that is running when the report gets there.
        if (CrashReportManager::initilizeStatus == ::InitilizeStatus::Initilized)
            VendorServices::CrashReports().Log(text);
    });
}

void Manager::SendExceptionToCrashReports_Static(const std::exception& e, std::string_view script,
                                                 std::string_view caller) {
    // Tested before the text is built, so a switched-off report costs nothing. This road does not
    // call ShowDebugLog.
    if (!isSendAnalyticsToCrashReports_Static) return;
    const std::string text = ExceptionText(e, script, caller, true);
    MainThreadQueue::Enqueue([text] {
        if (CrashReportManager::initilizeStatus == ::InitilizeStatus::Initilized)
            VendorServices::CrashReports().Log(text);
    });
}

/*
 * Checks the scripted partner services: which thread their callbacks use, what they record and how
 * they are made to fail. Install returns the object that controls them, while the calls themselves
 * go through PartnerServices and are then looked up by name in its records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/services/ScriptedPartners.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ScriptedPartnersTest, CallbacksComeFromAWorkerUnlessToldAndEveryCallIsRecordedWithItsThread) {
    for (const bool worker : {true, false}) {
        TestWorld world;
        auto partners = ScriptedPartners::Install();
        partners->SetCallbacksOnWorkerThread(worker);
        const std::thread::id main = std::this_thread::get_id();
        // Atomic because the handler may write it on a worker thread while the test reads it here.
        std::atomic<bool> offMain{false};
        AdService& ads = PartnerServices::Ads();
        ads.SetEventHandler([&](const AdEvent& event) {
            offMain = std::this_thread::get_id() != main;
            // Calling Show from inside the handler puts the call on the callback's own thread,
            // which its record must then reflect.
            if (event.kind == AdEventKind::Loaded) PartnerServices::Ads().Show(event.handle);
        });
        ads.Load(AdFormat::Interstitial, "unit");
        // No frame or wait comes after Load, so the callback has to be over when Load returns,
        // even when a worker makes it.
        EXPECT_EQ(offMain.load(), worker);
        auto shows = partners->CallsOf("Show");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].onMainThread, !worker) << "a call from the SDK's own thread is told apart";
    }
}

TEST(ScriptedPartnersTest, SendersThrowWhenToldAndKeysStayOutOfTheRecords) {
    TestWorld world;
    auto partners = ScriptedPartners::Install();
    PartnerServices::Attribution().InitSDK("SecretKey", "", nullptr);
    EXPECT_EQ(partners->GivenDevKey(), "SecretKey");
    // The key can be read back through GivenDevKey alone; the recorded detail leaves it out.
    EXPECT_EQ(partners->CallsOf("InitSDK")[0].detail.find("SecretKey"), std::string::npos);
    partners->SetThrowOn("attribution", true);
    partners->SetThrowOn("marketing", true);
    EXPECT_THROW(PartnerServices::Attribution().LogAdRevenue({}, {}), std::runtime_error);
    EXPECT_THROW(PartnerServices::Marketing().TrackAdRevenue({}), std::runtime_error);
    EXPECT_NO_THROW(PartnerServices::Attribution().StartSDK()) << "only the senders throw";
    EXPECT_EQ(partners->CountOf("LogAdRevenue"), 1u) << "a call that throws is still recorded";
}

}  // namespace

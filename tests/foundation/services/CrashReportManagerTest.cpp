/*
 * Checks how CrashReportManager starts and what a crash report finally looks like. Two tests use
 * the scripted vendor to see the set-up calls, the timing of the ready event and a failed start.
 * The third installs the local vendor in its place and follows an exception from a script into the
 * crash log on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/services/CrashReportTestScript.h"
#include "platform/services/LocalVendor.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

class CrashReportManagerTest : public ServiceTestWorld {};

TEST_F(CrashReportManagerTest, TheSuccessStepReportsUncaughtExceptionsAsFatalAndRaisesItsEventLater) {
    double raisedAt = -1.0;
    BootWith([] { MakeCrashReports(); });
    CrashReportManager& manager = *CrashReportManager::Instance();
    manager.onInitilizedEvent.Add([&] { raisedAt = Time::realtimeSinceStartupAsDouble; });
    world.RunFor(0.35);
    EXPECT_EQ(CrashReportManager::initilizeStatus, InitilizeStatus::Initilized);
    EXPECT_EQ(vendor->CountOf("TouchDefaultApp"), 1u);
    EXPECT_EQ(vendor->CallsOf("SetReportUncaughtExceptionsAsFatal").at(0).detail, "true");
    world.RunFor(0.5);
    // The service starts at 0.3 s, the check answers a frame later and the event follows after
    // another 0.3 s. That is 0.6 s plus a frame, inside the 0.85 s run so far.
    EXPECT_NEAR(raisedAt, 0.3 + kFrame + 0.3, kFrame + 1e-6);
    EXPECT_EQ(AnalyticsManager::initilizeStatus, InitilizeStatus::None) << "no analytics object to start";
}

TEST_F(CrashReportManagerTest, AServiceThatThrowsInTheSuccessStepIsAFailedStart) {
    // Set before the boot, so the exception comes from the success step's own calls although the
    // dependency check went well.
    vendor->SetThrowOnCrashReports(true);
    BootWith([] { MakeCrashReports(); });
    world.RunFor(0.5);
    EXPECT_EQ(CrashReportManager::initilizeStatus, InitilizeStatus::Failed);
    EXPECT_FALSE(CrashReportManager::Instance()->_isInitialized);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "scripted crash-report failure"));
}

TEST_F(CrashReportManagerTest, TheTestScriptsExceptionReachesTheLocalCrashLogAsFatal) {
    LocalVendorOptions options;
    options.dataDir = world.TempDir();
    options.dependencyCheckSeconds = 0.0;
    // This replaces the scripted vendor before the scene exists, so the manager talks to the local
    // one from its first call.
    VendorServices::Install(MakeLocalVendor(options));
    BootWith([] {
        MakeCrashReports();
        GameObject::Create("CrashTest").AddComponent<CrashReportTestScript>();
    });
    world.RunFor(0.5);
    ASSERT_EQ(CrashReportManager::initilizeStatus, InitilizeStatus::Initilized);
    // The method is named by text, so renaming it in the script has to be followed by hand here.
    world.Find("CrashTest")->SendMessage("Send_FakeCrashReport");
    VendorServices::CrashReports().Log("forwarded by the ad layer");
    // The file is read while the vendor is still installed, so its lines must reach the disk as
    // they are logged.
    std::ifstream in(world.TempDir() + "/crash.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(
        log.str().find("fatal: CrashReportTestScript.Send_FakeCrashReport on 'CrashTest': Test Exception "
                       "please ignore"),
        std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find("log: forwarded by the ad layer"), std::string::npos);
}

}  // namespace

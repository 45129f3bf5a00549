#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class Caller : public Behaviour {
public:
    std::vector<double> calls;
    int pings = 0;
    void Ring() { calls.push_back(Time::realtimeSinceStartupAsDouble); }
    void Ping() { ++pings; }
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {
                                                                   MessageEntry::Of("Ring", &Caller::Ring),
                                                                   MessageEntry::Of("Ping", &Caller::Ping),
                                                               });
        return table;
    }
};

class TimedCallTest : public ::testing::Test {
protected:
    TestWorld world;
    Caller* caller = nullptr;
    void SetUp() override {
        SceneManager::RegisterScene(
            "Calls", [this] { caller = &GameObject::Create("Caller").AddComponent<Caller>(); });
        world.Boot("Calls");
    }
};

TEST_F(TimedCallTest, InvokeWaitsInScaledTime) {
    struct Case {
        float timeScale;
        int expectedCalls;
        double expectedAt;
    };
    const Case cases[] = {{1.0f, 1, 1.5}, {0.35f, 1, 1.5 / 0.35}, {0.0f, 0, 0.0}};
    for (const Case& c : cases) {
        SetUp();
        Time::timeScale = c.timeScale;
        double start = Time::realtimeSinceStartupAsDouble;
        caller->Invoke("Ring", 1.5f);
        EXPECT_TRUE(caller->IsInvoking("Ring"));
        world.RunFor(6.0);
        ASSERT_EQ(static_cast<int>(caller->calls.size()), c.expectedCalls) << "time scale " << c.timeScale;
        if (c.expectedCalls) {
            EXPECT_NEAR(caller->calls[0] - start, c.expectedAt, 1.0 / 60 + 1e-6);
        }
        EXPECT_EQ(caller->IsInvoking("Ring"), c.expectedCalls == 0);
        Time::timeScale = 1.0f;
    }
}

TEST_F(TimedCallTest, RepeatingCallsKeepTheirRhythmUntilCancelled) {
    caller->InvokeRepeating("Ring", 1.0f, 0.5f);
    world.RunFor(2.01);
    ASSERT_EQ(caller->calls.size(), 3u);  // at 1.0, 1.5 and 2.0
    EXPECT_NEAR(caller->calls[2], 2.0, 1e-6);
    caller->CancelInvoke("Ring");
    EXPECT_FALSE(caller->IsInvoking("Ring"));
    world.RunFor(2.0);
    EXPECT_EQ(caller->calls.size(), 3u);
}

TEST_F(TimedCallTest, CancelInvokeWithoutNameCancelsEveryCallOfTheComponent) {
    caller->Invoke("Ring", 0.5f);
    caller->InvokeRepeating("Ping", 0.1f, 0.1f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    world.RunFor(1.0);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_EQ(caller->pings, 0);
}

TEST_F(TimedCallTest, DeactivationCancelsButDisablingTheComponentDoesNot) {
    caller->Invoke("Ring", 0.5f);
    caller->SetEnabled(false);
    world.RunFor(1.0);
    EXPECT_EQ(caller->calls.size(), 1u);

    caller->Invoke("Ring", 0.5f);
    caller->gameObject().SetActive(false);
    EXPECT_FALSE(caller->IsInvoking("Ring"));
    caller->gameObject().SetActive(true);
    world.RunFor(1.0);
    EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(TimedCallTest, AnUnknownMethodIsAnErrorAndSchedulesNothing) {
    caller->Invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(caller->IsInvoking());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "NoSuchMethod"));
}

}  // namespace

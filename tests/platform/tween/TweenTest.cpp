/*
 * Checks tweens that move, scale, rotate or feed values over time, alone and inside sequences. A
 * tween is created through Tweens, set up through chained calls, and then advanced by the world's
 * frames of 0.1 s. The tests compare the crate or a captured variable after a whole number of
 * frames. Callbacks capture test locals by reference, so frames must run while those locals are
 * alive.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// Frames of 0.1 s, so times in the tests are whole frames.
constexpr double kFrame = 0.1;

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames) { world.RunFrames(frames, kFrame); }
    TestWorld world;
    GameObject& crate = GameObject::Create("Crate");
};

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    int completions = 0;
    Tweens::Move(crate.transform(), {10, 0, 0}, 1.0f)->SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Run(5);
    // Five frames are 0.5 s of a 1 s move. The halfway point is 5 only because the ease is linear;
    // a move's default ease is not, as the sequence test shows.
    EXPECT_TRUE(VectorNear(crate.transform().position(), {5, 0, 0}, 1e-3f));
    Run(5);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {10, 0, 0}));
    EXPECT_EQ(completions, 1);
    Run(5);
    // A finished tween leaves the manager, so further frames neither call back again nor move the
    // crate.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsReadWhenTheTweenBegins) {
    auto tween = Tweens::Scale(crate.transform(), {3, 3, 3}, 1.0f);
    // Halfway through the scaling, the result is 2.5 with a start of 2 read after the delay. Had
    // the start been read at creation, when the scale was 1, it would be 2.
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    Run(2);
    crate.transform().SetLocalScale({2, 2, 2});  // changed before the tween begins
    Run(3);
    EXPECT_TRUE(VectorNear(crate.transform().localScale(), {2, 2, 2}, 1e-3f));
    Run(5);
    EXPECT_TRUE(VectorNear(crate.transform().localScale(), {2.5f, 2.5f, 2.5f}, 1e-3f));
    // Elapsed includes the delay: 0.5 s of waiting plus 0.5 s of scaling.
    EXPECT_NEAR(tween->Elapsed(), 1.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0, yoyo = 0, endless = 0;
    Tweens::Value(0, 1, 1.0f, [&](float v) { restart = v; })->SetLoops(2, LoopType::Restart);
    Tweens::Value(0, 1, 1.0f, [&](float v) { yoyo = v; })->SetLoops(2, LoopType::Yoyo);
    auto forever = Tweens::Value(0, 1, 1.0f, [&](float v) { endless = v; });
    // A negative count loops without end.
    forever->SetLoops(-1, LoopType::Yoyo);
    // 1.3 s is 0.3 into the second cycle: restart counts up from 0 again, while yoyo runs back to
    // 1 - 0.3 = 0.7.
    Run(13);
    EXPECT_NEAR(restart, 0.3f, 1e-3f);
    EXPECT_NEAR(yoyo, 0.7f, 1e-3f);
    // At 2.3 s both two-cycle tweens have ended and hold their last value.
    Run(10);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    EXPECT_FLOAT_EQ(yoyo, 0.0f) << "two yoyo cycles end where they began";
    EXPECT_TRUE(forever->IsActive());
    EXPECT_NEAR(endless, 0.3f, 1e-3f) << "the third cycle runs forward again";
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    Tweens::Value(0, 1, 1.0f, [&](float v) { scaled = v; });
    Tweens::Value(0, 1, 1.0f, [&](float v) { unscaled = v; })->SetUnscaled();
    // Set after both tweens exist, so the time scale has to be applied as frames run, not when a
    // tween is created.
    Time::timeScale = 0.0f;
    Run(10);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, ATweenStopsQuietlyWhenItsObjectIsDestroyed) {
    bool completed = false;
    auto tween = Tweens::Move(crate.transform(), {5, 5, 5}, 1.0f);
    tween->OnComplete([&] { completed = true; });
    Run(2);
    Object::Destroy(crate);
    // Well past the tween's 1 s, so a completion that was merely late would show up.
    Run(20);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingCanJumpToTheEnd) {
    bool completed = false;
    auto quick = Tweens::Move(crate.transform(), {4, 0, 0}, 2.0f);
    quick->OnComplete([&] { completed = true; });
    Run(1);
    // Kill(true) applies the end value and calls OnComplete before it returns; no frame runs in
    // between.
    quick->Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {4, 0, 0}));

    completed = false;
    auto dropped = Tweens::MoveLocal(crate.transform(), {0, 0, 0}, 2.0f);
    dropped->OnComplete([&] { completed = true; });
    Run(1);
    // A plain Kill leaves the target where it is and skips OnComplete.
    dropped->Kill();
    Run(30);
    EXPECT_FALSE(completed);
    // The move had run for one frame of its 2 s, so the crate is still close to its start at x =
    // 4.
    EXPECT_GT(crate.transform().position().x, 3.0f);
}

TEST_F(TweenTest, SequencesRunTheirPartsInOrderAndLoopAsOne) {
    std::vector<std::string> events;
    auto sequence = Tweens::Sequence();
    // Join starts together with the part appended before it and here adds no length. One cycle is
    // move and scale from 0 to 0.5 s, a pause to 1.0 s, then the lift to 1.5 s.
    sequence->Append(Tweens::Move(crate.transform(), {1, 0, 0}, 0.5f))
        .Join(Tweens::Scale(crate.transform(), {2, 2, 2}, 0.5f))
        .AppendCallback([&] { events.push_back("moved"); })
        .AppendInterval(0.5f)
        .Append(Tweens::MoveLocal(crate.transform(), {1, 1, 0}, 0.5f))
        .AppendCallback([&] { events.push_back("lifted"); });
    sequence->SetLoops(2).OnComplete([&] { events.push_back("done"); });
    // The duration covers one cycle, not the two loops.
    EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1) << "the parts run inside the sequence only";
    Run(5);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {1, 0, 0}, 1e-3f));
    EXPECT_TRUE(VectorNear(crate.transform().localScale(), {2, 2, 2}, 1e-3f));
    EXPECT_EQ(events, std::vector<std::string>{"moved"});
    Run(5);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {1, 0, 0}, 1e-3f)) << "the interval holds";

    // At 1.4 s the lift is 0.4 / 0.5 = 0.8 done. With the default ease-out that is 1 - 0.2 * 0.2 =
    // 0.96.
    Run(4);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {1, 0.96f, 0}, 1e-3f));
    // At exactly 1.5 s the callback at the end of the first cycle must still fire, although the
    // crate already shows the start of the second.
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "lifted"}))
        << "the end of a cycle is reached before the next";
    EXPECT_TRUE(VectorNear(crate.transform().position(), {0, 0, 0}, 1e-3f)) << "the second cycle starts over";
    // The second cycle needs 15 frames; one more absorbs rounding in the summed frame times.
    Run(16);
    EXPECT_TRUE(VectorNear(crate.transform().position(), {1, 1, 0}, 1e-3f));
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "lifted", "moved", "lifted", "done"}));
}

TEST_F(TweenTest, DelayedCallsAndRotations) {
    int calls = 0;
    // Due at 0.3 s, so it fires on the third frame and not on the second.
    Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Tweens::Rotate(crate.transform(), Quaternion::Euler(0, 90, 0), 1.0f)->SetEase(Ease::Linear);
    Run(2);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
    Run(2);
    EXPECT_TRUE(SameRotation(crate.transform().rotation(), Quaternion::Euler(0, 45, 0), 1e-3f));
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on OutBounce being the last value and on there being no gaps; an ease added after it
    // would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    // Eased progress may leave the range 0 to 1 on the way, so code that uses it cannot assume
    // that range.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    // InQuad starts slowly and OutQuad quickly, so at half time they lie on opposite sides of 0.5.
    EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace

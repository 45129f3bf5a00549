/*
 * Checks when animation events reach a script: at their time, once per loop, once for a clip that
 * does not loop, and only from layers with weight. The fixture puts a Listener and an Animator on
 * one object; the Animator calls the Listener's methods by name during a frame, and the Listener
 * records each call with the base layer's time. The last test leaves out the frame loop and asks
 * AnimationEventDispatcher::Reached about single stretches of time, which covers edges such as
 * wraps and the way back of a ping-pong.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// Walk lists its events out of time order, yet they must arrive in time order. Open has one event
// exactly at its length and one whose method Listener lacks. Overlay plays Walk as well but starts
// with weight 0.
constexpr const char* kEvents = R"({
  "clips": [
    {"name": "Walk", "length": 1, "loop": true, "events": [
      {"time": 0.75, "function": "Footstep", "arg": 2},
      {"time": 0.25, "function": "Footstep", "arg": 1},
      {"time": 0, "function": "Begin"}
    ]},
    {"name": "Open", "length": 0.5, "events": [
      {"time": 0.5, "function": "Opened", "arg": "door"},
      {"time": 0.25, "function": "NoSuchMethod"}
    ]}
  ],
  "layers": [
    {"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Open", "clip": "Open"}]},
    {"name": "Overlay", "weight": 0, "states": [{"name": "Steps", "clip": "Walk"}]}
  ]
})";

// Notes each call with the animator's base-layer time at that moment.
class Listener : public Behaviour {
public:
    std::vector<std::pair<std::string, float>> calls;
    void Footstep(int foot) { Note("Footstep" + std::to_string(foot)); }
    void Begin() { Note("Begin"); }
    void Opened(const std::string& what) { Note("Opened " + what); }
    const MessageTable& Messages() const override {
        // The parameter types match the JSON arguments: 1 and 2 arrive as int, "door" as a string,
        // and Begin's event carries none.
        static const MessageTable table(Behaviour::Messages(),
                                        {
                                            MessageEntry::Of("Footstep", &Listener::Footstep),
                                            MessageEntry::Of("Begin", &Listener::Begin),
                                            MessageEntry::Of("Opened", &Listener::Opened),
                                        });
        return table;
    }

private:
    // Reads layer 0 whichever layer sent the event. The time is not wrapped, so the second loop's
    // first step is noted at 1.25 rather than 0.25 and the loops can be told apart.
    void Note(std::string what) {
        calls.emplace_back(std::move(what),
                           GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
};

class AnimatorEventsTest : public ::testing::Test {
protected:
    TestWorld world;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
    void SetUp() override {
        GameObject& soldier = GameObject::Create("Soldier");
        listener = &soldier.AddComponent<Listener>();
        animator = &soldier.AddComponent<Animator>(ParseController(kEvents));
    }
};

TEST_F(AnimatorEventsTest, LoopingEventsFireOncePerLoopAtTheirTime) {
    world.RunFrames(1 + 24, kStep);  // three loops: 0 .. 3
    // Begin sits at time 0, so it fires on the first frame and again at 1, 2 and 3, the last being
    // the end of the third loop. Event times are multiples of the step, so the recorded times
    // compare exactly.
    const std::vector<std::pair<std::string, float>> expected = {
        {"Begin", 0.0f},      {"Footstep1", 0.25f}, {"Footstep2", 0.75f}, {"Begin", 1.0f},
        {"Footstep1", 1.25f}, {"Footstep2", 1.75f}, {"Begin", 2.0f},      {"Footstep1", 2.25f},
        {"Footstep2", 2.75f}, {"Begin", 3.0f},
    };
    EXPECT_EQ(listener->calls, expected);
}

TEST_F(AnimatorEventsTest, AOneShotFiresItsEventsOnceThoughItsTimeRunsOn) {
    animator->Play("Open");
    // Sixteen steps are 2 s, four lengths of the 0.5 s clip. Opened is due when normalized time
    // hits 1 and must not come again at 2, 3 or 4.
    world.RunFrames(1 + 16, kStep);  // normalized time reaches 4
    int opened = 0;
    for (const auto& [what, time] : listener->calls) {
        if (what != "Opened door") continue;
        ++opened;
        EXPECT_EQ(time, 1.0f);
    }
    EXPECT_EQ(opened, 1);
}

TEST_F(AnimatorEventsTest, AnEventWithoutReceiverIsReportedOnce) {
    // The event at 0.25 s is already reached in the first round, on its third frame. The later
    // rounds make sure the report does not repeat.
    for (int i = 0; i < 3; ++i) {
        animator->Play("Open");
        world.RunFrames(4, kStep);
    }
    int reports = 0;
    for (const auto& [level, line] : world.Log())
        if (level == LogLevel::Error &&
            line.find("'NoSuchMethod' has no receiver on 'Soldier'") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(AnimatorEventsTest, ALayerFiresEventsOnlyWhileItWeighsSomething) {
    // Counts by prefix, so both feet and both layers are included; the comparison adds 0 or 1.
    auto footsteps = [&] {
        int n = 0;
        for (const auto& call : listener->calls)
            n += call.first.rfind("Footstep", 0) == 0;
        return n;
    };
    world.RunFrames(1 + 8, kStep);
    EXPECT_EQ(footsteps(), 2) << "the base layer's two steps only";
    // From here both layers send events: one more second of Walk gives two steps from the base and
    // two from Overlay, even at half weight.
    animator->SetLayerWeight(1, 0.5f);
    world.RunFrames(8, kStep);
    EXPECT_EQ(footsteps(), 2 + 4);
}

TEST(AnimationEventTimingTest, AStretchReachesAnEventTimeOnlyWithinItsEnds) {
    struct Case {
        // Times are in clip lengths: at lies between 0 and 1, while from and to keep counting
        // across loops.
        double at, from, to;
        // A stretch normally leaves out its start and includes its end, so adjoining frames
        // neither skip an event nor fire it twice. This flag includes the start as well.
        bool includeFrom;
        ClipWrap wrap;
        bool reached;
    };
    // A looping clip meets an event at its time plus whole numbers: 0.25 falls on 1.25, inside 0.9
    // to 1.3, but 0.75 falls on 2.75, past 2.7. A ping-pong repeats every 2 and meets 0.25 at
    // 0.25, 1.75 and 2.25, so 1.0 to 1.5 holds none.
    const Case cases[] = {
        {0.5, 0.25, 0.5, false, ClipWrap::Once, true},   // the stretch's end counts
        {0.5, 0.5, 0.75, false, ClipWrap::Once, false},  // its start was the last frame's end
        {0.0, 0.0, 0.0, true, ClipWrap::Once, true},     // a state's first frame includes its start
        {0.0, 0.0, 0.1, false, ClipWrap::Once, false},
        {0.5, 1.0, 4.0, false, ClipWrap::Once, false},  // a clip that does not loop: once only
        {0.25, 0.9, 1.3, false, ClipWrap::Loop, true},  // across a wrap
        {0.25, 1.25, 1.5, false, ClipWrap::Loop, false},
        {0.0, 0.9, 1.0, false, ClipWrap::Loop, true},  // a loop's end is the next loop's start
        {0.75, 2.5, 2.7, false, ClipWrap::Loop, false},
        {0.25, 1.5, 1.8, false, ClipWrap::PingPong, true},  // the way back passes 2 - 0.25
        {0.25, 1.0, 1.5, false, ClipWrap::PingPong, false},
        {0.25, 2.0, 2.25, false, ClipWrap::PingPong, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationEventDispatcher::Reached(c.at, c.from, c.to, c.includeFrom, c.wrap), c.reached)
            << c.at << " in " << c.from << ".." << c.to << " wrap " << static_cast<int>(c.wrap);
}

}  // namespace

/*
 * Checks a scroll wheel that ticks at step boundaries and, once let go, draws its list onto the
 * nearest step. The rules IsTick and ClosestStep are called directly with plain numbers. The other
 * tests build a scroll view with Build, call the drag handlers as the pointer would, then step
 * frames and read the content's anchoredPosition. Ticks are counted from the voices that the null
 * audio backend recorded as started.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "player/weapons/scopezoom/ScopeZoom.h"
#include "tests/support/TestWorld.h"

namespace {

using UI::ScopeZoom;

TEST(ScopeZoomRules, ATickSoundsAtEachStepBoundaryCrossedOnce) {
    struct TickCase {
        float y;
        float last;
        float margin;
        bool tick;
    };
    // The rows fit a rule on integer parts: a tick needs y to be a multiple of the margin and to
    // differ from the last position. 100.4 after 180 gives 100, a multiple of 100, so it ticks;
    // 200.6 after 200.2 gives 200 both times, so it does not. Margins 0.5 and 0 both cut to 0,
    // which cannot serve as a divisor, and must give false.
    const TickCase cases[] = {
        {200.0f, 150.0f, 100.0f, true},   // a boundary reached from below
        {100.4f, 180.0f, 100.0f, true},   // or from above: the integer part is on it
        {250.0f, 150.0f, 100.0f, false},  // between boundaries
        {200.6f, 200.2f, 100.0f, false},  // still on the boundary of the last tick
        {-300.0f, 0.0f, 100.0f, true},    // below the origin
        {200.0f, 150.0f, 100.9f, true},   // the step's integer part counts
        {3.0f, 2.0f, 0.5f, false},        // a step under one unit has no boundaries
        {3.0f, 2.0f, 0.0f, false},
    };
    for (const TickCase& c : cases)
        EXPECT_EQ(ScopeZoom::IsTick(c.y, c.last, c.margin), c.tick)
            << c.y << " " << c.last << " " << c.margin;
}

TEST(ScopeZoomRules, ThePositionSnapsToTheNearestStepHalvesToEven) {
    struct SnapCase {
        float y;
        float margin;
        float snapped;
    };
    // 250 / 100 = 2.5 rounds to the even 2 and gives 200, while 3.5 rounds to 4 and gives 400. 260
    // and 149 are no halves and go to the nearer step. A margin of 0 has no steps, so 37 comes
    // back unchanged.
    const SnapCase cases[] = {
        {250.0f, 100.0f, 200.0f}, {350.0f, 100.0f, 400.0f}, {-250.0f, 100.0f, -200.0f},
        {260.0f, 100.0f, 300.0f}, {149.0f, 100.0f, 100.0f}, {37.0f, 0.0f, 37.0f},
    };
    for (const SnapCase& c : cases) {
        const Vector2 snapped = ScopeZoom::ClosestStep({12.0f, c.y}, c.margin);
        EXPECT_EQ(snapped.y, c.snapped) << c.y << " " << c.margin;
        EXPECT_EQ(snapped.x, 12.0f);
    }
}

// A scroll view whose content holds `steps` zoom steps of 100 units, with the wheel on it.
class ScopeZoomTest : public ::testing::Test {
protected:
    TestWorld world;
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    ScopeZoom* wheel = nullptr;

    void Build(int steps) {
        SceneManager::RegisterScene("ScopeZoomTest", [] {});
        ASSERT_TRUE(world.LoadScene("ScopeZoomTest"));
        GameObject& scroller = GameObject::Create("ZoomScroller");
        scroller.AddComponent<RectTransform>();
        view = &scroller.AddComponent<ScrollRect>();
        // Unrestricted movement keeps the ScrollRect from pulling the content back inside its
        // bounds, which would mix with the glide being measured.
        view->movementType = ScrollRect::MovementType::Unrestricted;
        GameObject& list = GameObject::Create("Steps");
        list.transform().SetParent(&scroller.transform(), false);
        content = &list.AddComponent<RectTransform>();
        for (int i = 0; i < steps; ++i)
            GameObject::Create("Step").transform().SetParent(&list.transform(), false);
        view->content = content;
        wheel = &scroller.AddComponent<ScopeZoom>();
        wheel->margin = 100.0f;
        world.RunFrames(1);
    }
};

TEST_F(ScopeZoomTest, LetGoItGlidesToTheNearestStepInItsFramesAndStopsOnANewDrag) {
    Build(5);
    content->anchoredPosition = {0.0f, 230.0f};
    wheel->OnEndDrag(PointerEventData{});
    int frames = 0;
    float previous = 230.0f;
    bool steady = true;
    // The comparison is exact because the glide has to end on the step itself, not near it. The
    // limit of 30 frames ends the loop if it never arrives.
    while (content->anchoredPosition.y != 200.0f && frames < 30) {
        world.RunFrames(1);
        ++frames;
        steady = steady && content->anchoredPosition.y <= previous;
        previous = content->anchoredPosition.y;
    }
    EXPECT_EQ(content->anchoredPosition.y, 200.0f);
    EXPECT_TRUE(steady) << "it glides one way";
    EXPECT_GE(frames, 11) << "ten frames of correction, then exactly on the step";
    EXPECT_LE(frames, 13);
    // A drag during the glide leaves the list where it is.
    content->anchoredPosition = {0.0f, 340.0f};
    wheel->OnEndDrag(PointerEventData{});
    world.RunFrames(6);
    const float during = content->anchoredPosition.y;
    // From 340 the nearest step is 300, so a value strictly between them proves that the glide is
    // under way and that the new drag really interrupts it.
    EXPECT_LT(during, 340.0f);
    EXPECT_GT(during, 300.0f);
    wheel->OnBeginDrag(PointerEventData{});
    world.RunFrames(20);
    EXPECT_EQ(content->anchoredPosition.y, during);
    EXPECT_TRUE(wheel->routinesInProccess.empty());
}

TEST_F(ScopeZoomTest, ItWaitsForTheCoastingToSettleFirst) {
    Build(5);
    content->anchoredPosition = {0.0f, 230.0f};
    wheel->OnEndDrag(PointerEventData{});
    // Pushed 20 units a frame for a while, as a coasting list would move.
    for (int frame = 0; frame < 5; ++frame) {
        content->anchoredPosition.y += 20.0f;
        world.RunFrames(1);
    }
    EXPECT_EQ(content->anchoredPosition.y, 330.0f) << "no glide while it coasts";
    world.RunFrames(15);
    // The step is chosen from where the list came to rest: 330 leads to 300, whereas the release
    // point of 230 would have led to 200.
    EXPECT_EQ(content->anchoredPosition.y, 300.0f);
}

TEST_F(ScopeZoomTest, AListOfOneStepNeverSnaps) {
    Build(1);
    content->anchoredPosition = {0.0f, 230.0f};
    wheel->OnEndDrag(PointerEventData{});
    world.RunFrames(20);
    EXPECT_EQ(content->anchoredPosition.y, 230.0f);
}

TEST_F(ScopeZoomTest, SwitchedOffMidGlideItStops) {
    Build(5);
    content->anchoredPosition = {0.0f, 260.0f};
    wheel->OnEndDrag(PointerEventData{});
    world.RunFrames(5);
    wheel->SetEnabled(false);
    // Read with no frame in between, so a later difference can only come from movement after the
    // switch-off.
    const float at = content->anchoredPosition.y;
    world.RunFrames(20);
    EXPECT_EQ(content->anchoredPosition.y, at);
}

TEST_F(ScopeZoomTest, TheWatchedRectangleTicksOncePerBoundary) {
    Build(5);
    auto& source = wheel->gameObject().AddComponent<AudioSource>();
    wheel->audioSource = &source;
    wheel->tickSound = AudioClip::Create("tick", 441, 1, 44100);
    GameObject& mark = GameObject::Create("Marker");
    mark.transform().SetParent(&content->transform(), false);
    auto& rect = mark.AddComponent<RectTransform>();
    rect.sizeDelta = {10.0f, 10.0f};
    wheel->transformRect = &rect;
    world.RunFrames(1);
    auto ticks = [&] {
        int played = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            played += record.voice.clip == wheel->tickSound;
        return played;
    };
    // Counting from here keeps sounds started during the setup out of the results.
    const int before = ticks();
    ASSERT_EQ(rect.ScreenRect().y + 5.0f, 0.0f) << "the marker starts on a boundary";
    struct MoveCase {
        float to;   // where the list is moved, 10 units a frame
        int ticks;  // heard since the start
    };
    float at = 0.0f;
    // The counts add up: 0 to 200 passes 100 and reaches 200 for two ticks, and staying there adds
    // none. Going back to 90 passes 100 for the third, and 95 lies between boundaries.
    for (const MoveCase c :
         {MoveCase{200.0f, 2}, MoveCase{200.0f, 2}, MoveCase{90.0f, 3}, MoveCase{95.0f, 3}}) {
        const float step = c.to >= at ? 10.0f : -10.0f;
        while (at != c.to) {
            // The last move is cut to whatever remains, as in the single move of 5 from 90 to 95,
            // so at meets the target exactly and the loop ends.
            at = std::fabs(c.to - at) < 10.0f ? c.to : at + step;
            content->anchoredPosition.y = at;
            world.RunFrames(1);
        }
        world.RunFrames(3);
        EXPECT_EQ(ticks() - before, c.ticks) << "at " << c.to;
    }
}

}  // namespace

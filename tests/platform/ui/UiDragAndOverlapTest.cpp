/*
 * Drives scroll view drags with scripted touches, and overlap tracking with a moving needle. In
 * the drag tests InputFeed supplies the touch, world frames let the event system route it, and
 * handlers record what they hear as letters in a string. The overlap tests step the bare tracker
 * by hand over fixed rectangles, then check the watcher component, which tells handlers on its own
 * object as frames run. Whole strings are compared, so the order and number of calls count too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectOverlapTracker.h"
#include "platform/ui/RectOverlapWatcher.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

// A snapping wheel on a scroll view: it hears the drag the view takes.
class Wheel : public Behaviour, public PointerHandler {
public:
    std::string heard;
    // Makes the wheel a candidate to take a drag itself, which matters once the scroll view is
    // disabled.
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override { heard += "b"; }
    void OnDrag(const PointerEventData&) override { heard += "d"; }
    void OnEndDrag(const PointerEventData&) override { heard += "e"; }
};

class UiDragTest : public ::testing::Test, protected UiTestScene {
protected:
    UiDragTest() {
        UseTestScreen();
        GameObject& canvas = MakeCanvas("Scope").gameObject();
        GameObject& view = Element(canvas, "ZoomView", {100, 100}, {300, 400});
        scroll = &view.AddComponent<ScrollRect>();
        // With sideways movement, coasting and limits all off, the content's y moves by exactly
        // what the finger moved.
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        GameObject& list = Element(view, "Steps", {0, 0}, {300, 1200}, false);
        scroll->content = list.GetComponent<RectTransform>();
        wheel = &view.AddComponent<Wheel>();
        outer = &canvas.AddComponent<Wheel>();  // a drag handler above the view: not its object
    }
    // Runs a frame after each input change, so the event system sees the press, every move and the
    // release one at a time. With 4 steps from y 200 to 400 the finger moves 50 per frame.
    void Drag(Vector2 from, Vector2 to, int steps) {
        InputFeed::TouchDown(1, from);
        world.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            InputFeed::TouchMove(1, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            world.RunFrames(1);
        }
        InputFeed::TouchUp(1, to);
        world.RunFrames(1);
    }

    // Members are built in this order before the constructor's body runs, so the world already
    // exists when UseTestScreen sets the resolution. They are destroyed in reverse, the systems
    // before the world.
    TestWorld world;
    InputSystem input;
    UiEventSystem events;
    ScrollRect* scroll = nullptr;
    Wheel* wheel = nullptr;
    Wheel* outer = nullptr;
};

TEST_F(UiDragTest, EveryDragHandlerOnTheDraggedObjectHearsTheDrag) {
    Drag({200, 200}, {200, 400}, 4);
    EXPECT_EQ(wheel->heard, "bdddde") << "each move drags; the first also begins";
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 200.0f, 0.5f) << "the scroll view took it too";
    EXPECT_EQ(outer->heard, "") << "handlers of other objects are not told";
}

TEST_F(UiDragTest, WithTheOptionOffOnlyTheControlThatTookTheDragHearsIt) {
    // Nothing is heard by the wheel now, although it sits on the same object and takes drags: the
    // scroll view was the one that took this drag.
    events.dragToEveryHandler = false;
    Drag({200, 200}, {200, 400}, 4);
    EXPECT_EQ(wheel->heard, "");
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 200.0f, 0.5f);
}

TEST_F(UiDragTest, ADisabledHandlerMissesTheDragAndTheTakerStillHearsItsEnd) {
    wheel->SetEnabled(false);
    Drag({200, 200}, {200, 300}, 2);
    EXPECT_EQ(wheel->heard, "");
    wheel->SetEnabled(true);
    scroll->SetEnabled(false);  // the view itself is off: the wheel, nearest taker, takes the drag
    Drag({200, 200}, {200, 300}, 2);
    // Two steps give one begin, two drags and one end. The string holds this second drag alone, as
    // the first added nothing.
    EXPECT_EQ(wheel->heard, "bdde");
}

// Rectangles of a reward bar: five zones side by side, 100 wide, and a needle 10 wide.
std::vector<Rect> Zones() {
    std::vector<Rect> zones;
    for (int i = 0; i < 5; ++i)
        zones.emplace_back(100.0f * i, 0.0f, 100.0f, 40.0f);
    return zones;
}

// The needle spans y 10 to 30, inside the zones' 0 to 40, so x alone decides what it overlaps.
Rect NeedleAt(float x) {
    return Rect(x, 10.0f, 10.0f, 20.0f);
}

// Writes events as text, such as "+1 -0 " for entering zone 1 and then leaving zone 0, so one
// comparison covers both content and order.
std::string Told(std::span<const RectOverlapEvent> events) {
    std::string text;
    for (const RectOverlapEvent& e : events)
        text += (e.entered ? "+" : "-") + std::to_string(e.zone) + " ";
    return text;
}

TEST(RectOverlapTrackerTest, ANeedleSweepingTheBarEntersAndLeavesZonesInTheOrderItMeetsThem) {
    const std::vector<Rect> zones = Zones();
    RectOverlapTracker tracker;
    tracker.Reset(static_cast<int>(zones.size()));
    struct Case {
        float x;
        const char* told;
    };
    // Rows continue from the needle's last place, so they cannot be reordered. From 105 to 330 the
    // front edge reaches 200 after 85 units and the back edge after 95; they reach 300 after 185
    // and 195. That gives +2 -1 +3 -2.
    const Case steps[] = {
        {20, "+0 "},   // the first place enters what it lies on
        {50, ""},      // moving inside a zone tells nothing
        {95, "+1 "},   // straddling the edge: in both
        {100, "-0 "},  // touching edges do not overlap
        {105, ""},
        {330, "+2 -1 +3 -2 "},       // a fast step crosses a whole zone: entered and left, in order
        {30, "+2 -3 +1 -2 +0 -1 "},  // back the other way: met right to left
        {-50, "-0 "},                // off the bar
        {-50, ""},
    };
    for (const Case& step : steps)
        EXPECT_EQ(Told(tracker.Step(NeedleAt(step.x), zones)), step.told) << "needle at " << step.x;
    EXPECT_FALSE(tracker.IsInside(0));
}

class Bar : public Behaviour, public RectOverlapHandler {
public:
    std::string told;
    void OnRectEnter(RectTransform& zone) override { told += "+" + zone.gameObject().name + " "; }
    void OnRectExit(RectTransform& zone) override { told += "-" + zone.gameObject().name + " "; }
};

TEST(RectOverlapWatcherTest, TheNeedlesHandlersHearEachZoneAfterTheFramesMoves) {
    TestWorld world;
    UiTestScene::UseTestScreen();
    GameObject& canvas = UiTestScene::MakeCanvas("Reward").gameObject();
    RectOverlapWatcher* watcher = nullptr;
    GameObject& needle = UiTestScene::Element(canvas, "Needle", {20, 10}, {10, 20});
    Bar& bar = needle.AddComponent<Bar>();
    std::vector<GameObject*> zoneObjects;
    for (int i = 0; i < 3; ++i)
        zoneObjects.push_back(
            &UiTestScene::Element(canvas, "x" + std::to_string(i + 1), {100.0f * i, 0}, {100, 40}));
    watcher = &needle.AddComponent<RectOverlapWatcher>();
    for (GameObject* zone : zoneObjects)
        watcher->zones.emplace_back(zone->GetComponent<RectTransform>());
    // Called once the zone list is filled and before the first frame, as the tracker test calls
    // Reset with its zone count before stepping.
    watcher->ResetZones();
    RectTransform& rect = *needle.GetComponent<RectTransform>();
    world.RunFrames(1);
    EXPECT_EQ(bar.told, "+x1 ");
    rect.anchoredPosition = {150, 10};
    world.RunFrames(1);
    EXPECT_EQ(bar.told, "+x1 +x2 -x1 ") << "the needle's front reaches x2 before its back leaves x1";
    // The needle is inside x2 at this point. A frame runs before it moves on, so the watcher meets
    // the destroyed zone while still over it.
    Object::Destroy(zoneObjects[1]);
    world.RunFrames(1);
    rect.anchoredPosition = {250, 10};
    world.RunFrames(1);
    EXPECT_EQ(bar.told, "+x1 +x2 -x1 +x3 ") << "a destroyed zone's leaving is not told";
    // Index 2 still means x3: a destroyed zone keeps its slot, so later indices do not shift.
    EXPECT_TRUE(watcher->IsInside(2));
}

}  // namespace

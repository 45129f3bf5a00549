/*
 * Checks an immediate-mode interface by reading the vertices it sends to a null render backend. A
 * Drawer component runs a test's lambda as its OnGUI, and Frame advances the world once and
 * returns the overlay list that results. Rectangles are given from the top-left of a screen 720
 * pixels high, while the list counts y upwards from the bottom, so expected heights are written as
 * 720 minus the rectangle's y. Images, letters and panels each take six vertices, and these
 * positions in the list pick out the corners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiBehaviour.h"
#include "platform/ui/ImmediateGuiPass.h"
#include "platform/ui/UiRenderer.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

/// Draws whatever the test asks for in each pass.
class Drawer : public GuiBehaviour {
public:
    std::function<void()> draw;
    int passes = 0;
    void OnGUI() override {
        // Counted before drawing, so a pass whose lambda throws still counts.
        ++passes;
        if (draw) draw();
    }
};

class ImmediateGuiTest : public ::testing::Test, protected UiTestScene {
protected:
    ImmediateGuiTest() { UseTestScreen(); }
    TestWorld world;
    InputSystem input;
    // Declared before the renderer and the GUI pass, which are built from it, so it is also
    // destroyed after them.
    RenderSystem render{std::make_unique<NullRenderBackend>()};
    UiRenderer ui{render};
    ImmediateGuiPass gui{render};
    // Twice as wide as high, which the scale mode test depends on.
    std::shared_ptr<Texture2D> icon = std::make_shared<Texture2D>(40, 20);

    // The list belongs to the backend, so read it before asking for another frame.
    const DrawList2D& Frame() {
        world.RunFrames(1);
        return static_cast<NullRenderBackend&>(render.backend()).overlay;
    }
    // Lambdas mostly capture test locals by reference, so those locals must outlive the frames
    // that run.
    Drawer& MakeDrawer(std::function<void()> draw) {
        Drawer& drawer = GameObject::Create("Hud").AddComponent<Drawer>();
        drawer.draw = std::move(draw);
        return drawer;
    }
};

void ExpectCorner(const DrawList2D& list, std::size_t vertex, Vector2 expected) {
    const Vector3 at = list.vertices()[vertex].position;
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << "vertex " << vertex;
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << "vertex " << vertex;
}

TEST_F(ImmediateGuiTest, TexturesLandInScreenPixelsFromTheTopLeftAfterTheUi) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    Element(canvas, "Panel", {0, 0}, {50, 50});
    MakeDrawer([&] {
        Gui::color = Color(1, 0, 0, 0.5f);
        Gui::DrawTexture(Rect(10, 20, 30, 40), icon.get());
    });
    const DrawList2D& list = Frame();
    // Six vertices for the panel and six for the icon; vertex 6 is therefore the icon's first.
    ASSERT_EQ(list.vertices().size(), 12u);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture, nullptr) << "the UI's panel first";
    EXPECT_EQ(list.batches()[1].texture, icon.get());
    // Corners: bottom-left, top-left, top-right, bottom-right as the list's triangles (0,1,2 0,2,3).
    ExpectCorner(list, 6, {10, 720 - 60});
    ExpectCorner(list, 7, {10, 720 - 20});
    ExpectCorner(list, 8, {40, 720 - 20});
    ExpectCorner(list, 11, {40, 720 - 60});
    // An alpha of 0.5 is 127.5 in bytes and rounds to 128.
    EXPECT_EQ(list.vertices()[6].color, Color32(255, 0, 0, 128)) << "tinted by the drawing colour";
    // Texture coordinates start at the bottom-left too, so the picture is upright.
    EXPECT_TRUE(list.vertices()[6].uv == Vector2(0, 0));
    EXPECT_TRUE(list.vertices()[8].uv == Vector2(1, 1));
}

TEST_F(ImmediateGuiTest, ScaleModesKeepThePicturesAspectByFittingOrCropping) {
    MakeDrawer([&] {
        // Fitting scales 40 × 20 by 2.5 to 100 × 50, leaving 25 pixels above and below.
        Gui::DrawTexture(Rect(0, 0, 100, 100), icon.get(), ScaleMode::ScaleToFit);
        // Cropping scales by 5 to 200 × 100. The middle 100 pixels are shown, so u runs from 0.25
        // to 0.75.
        Gui::DrawTexture(Rect(0, 0, 100, 100), icon.get(), ScaleMode::ScaleAndCrop);
    });
    const DrawList2D& list = Frame();
    ASSERT_EQ(list.vertices().size(), 12u);
    // Fitted: a 2:1 picture takes the full width and half the height, centred.
    ExpectCorner(list, 0, {0, 720 - 75});
    ExpectCorner(list, 2, {100, 720 - 25});
    // Cropped: the full square, showing the middle half of the picture's width.
    ExpectCorner(list, 6, {0, 620});
    EXPECT_NEAR(list.vertices()[6].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(list.vertices()[8].uv.x, 0.75f, 1e-6f);
}

TEST_F(ImmediateGuiTest, RotatingAboutAPivotTurnsClockwiseUntilTheMatrixIsRestored) {
    MakeDrawer([&] {
        // The pivot helpers change the shared matrix, which then applies to later draws in the
        // pass; saving and restoring it limits the turn to one draw.
        const Matrix4x4 saved = Gui::matrix;
        GuiUtility::RotateAroundPivot(90.0f, Vector2(100, 100));
        Gui::DrawTexture(Rect(100, 90, 20, 20), icon.get());
        Gui::matrix = saved;
        Gui::DrawTexture(Rect(100, 90, 20, 20), icon.get());
        // Called after the restore, so this picture is scaled but not rotated.
        GuiUtility::ScaleAroundPivot(Vector2(2, 3), Vector2(10, 10));
        Gui::DrawTexture(Rect(10, 10, 5, 5), icon.get());
    });
    const DrawList2D& list = Frame();
    // Three quads of six vertices, starting at 0, 6 and 12. Within a quad, offset 0 is the
    // bottom-left and offset 2 the top-right.
    ASSERT_EQ(list.vertices().size(), 18u);
    ExpectCorner(list, 14, {20, 720 - 10});  // scaled about its own top-left corner: top-right at 10 + 2 × 5
    ExpectCorner(list, 12, {10, 720 - 25});  // bottom-left at 10 + 3 × 5
    // The square to the right of the pivot swings below it: its top-right corner (120, 90) goes to
    // (110, 120) in top-left pixels, and its bottom-left (100, 110) to (90, 100).
    ExpectCorner(list, 2, {110, 720 - 120});
    ExpectCorner(list, 0, {90, 720 - 100});
    ExpectCorner(list, 8, {120, 720 - 90});  // the restored matrix draws straight again
}

TEST_F(ImmediateGuiTest, LabelsAreMeasuredAndColouredByTheirTags) {
    GuiStyle style;
    style.fontSize = 20;
    Vector2 measured;
    MakeDrawer([&] {
        // Measured inside the pass, and its result is used at once as the label's size.
        measured = style.CalcSize("ab<color=#00FF00>cd</color>");
        Gui::Label(Rect(200, 100, measured.x, measured.y), "ab<color=#00FF00>cd</color>", style);
    });
    const DrawList2D& list = Frame();
    EXPECT_GT(measured.x, 20.0f);
    EXPECT_GT(measured.y, 15.0f);
    ASSERT_EQ(list.vertices().size(), 4u * 6u) << "one quad per letter, tags are not drawn";
    EXPECT_EQ(list.batches()[0].texture, GlyphAtlas::Shared().texture().get());
    EXPECT_EQ(list.vertices()[0].color, Color32(255, 255, 255, 255));
    // Vertex 18 starts the fourth letter, "d", which lies inside the colour tag.
    EXPECT_EQ(list.vertices()[18].color, Color32(0, 255, 0, 255));
    for (const DynamicVertex& v : list.vertices()) {
        // One pixel of slack on each side lets glyph quads reach slightly past the measured text.
        EXPECT_GE(v.position.x, 199.0f);
        EXPECT_LE(v.position.x, 201.0f + measured.x);
        EXPECT_LE(v.position.y, 720.0f - 99.0f) << "below the rectangle's top edge";
    }
}

TEST_F(ImmediateGuiTest, AButtonClicksWhenAPressThatBeganOnItEndsOverIt) {
    int clicks = 0;
    MakeDrawer([&] {
        // The box lies under the button and must not take its click.
        Gui::Box(Rect(0, 0, 400, 300), "Menu");
        if (Gui::Button(Rect(100, 100, 200, 50), "Resume")) ++clicks;
    });
    const auto at = [](float x, float y) { return Vector2(x, 720 - y); };  // top-left pixels to screen
    InputFeed::MouseMove(at(150, 120));
    InputFeed::MouseButton(0, true);
    // Press and release are fed in separate frames, so the button has to remember between passes
    // that the press began on it.
    Frame();
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    InputFeed::MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // No new input arrives here; a button that only looked at the mouse being up would click
    // again.
    Frame();
    EXPECT_EQ(clicks, 1) << "once per release";

    InputFeed::MouseButton(0, true);
    Frame();
    // The button spans x from 100 to 300, so 350 is off its right side.
    InputFeed::MouseMove(at(350, 120));
    InputFeed::MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1) << "released off the button";

    // The pointer is still at 350 from the step before, so this press begins outside and only the
    // release is over the button.
    InputFeed::MouseButton(0, true);
    Frame();
    InputFeed::MouseMove(at(150, 120));
    InputFeed::MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1) << "pressed off the button";

    // The finger has id 3, so taps are not limited to finger 0. The count goes from 1 to 2.
    InputFeed::TouchDown(3, at(200, 140));
    Frame();
    InputFeed::TouchUp(3, at(200, 140));
    Frame();
    EXPECT_EQ(clicks, 2) << "a tap clicks like the mouse";
}

TEST_F(ImmediateGuiTest, OnlyEnabledBehavioursDrawAndAFailingOneDoesNotStopTheOthers) {
    // Created before the others, so their drawing shows that the exception does not end the pass.
    Drawer& broken = MakeDrawer([] { throw std::runtime_error("no icon"); });
    Drawer& hidden = MakeDrawer([&] { Gui::DrawTexture(Rect(0, 0, 5, 5), icon.get()); });
    Drawer& shown = MakeDrawer([&] { Gui::DrawTexture(Rect(0, 0, 5, 5), icon.get()); });
    hidden.SetEnabled(false);
    // One quad, from the shown drawer alone.
    EXPECT_EQ(Frame().vertices().size(), 6u);
    EXPECT_EQ(broken.passes, 1);
    EXPECT_EQ(hidden.passes, 0);
    EXPECT_EQ(shown.passes, 1);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "no icon"));
    // Switching off the whole object stops OnGUI just as disabling the component does.
    shown.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(shown.passes, 1);
    // Outside a GUI pass, drawing does not need a target to be ready, and a button reports no
    // click.
    Gui::DrawTexture(Rect(0, 0, 5, 5), icon.get());
    EXPECT_FALSE(Gui::Button(Rect(0, 0, 5, 5), "outside a pass"));
}

TEST_F(ImmediateGuiTest, ASteadyInterfaceAllocatesNothingPerFrame) {
    // Kept outside the lambda so that the style is built once and not in every frame.
    GuiStyle style;
    MakeDrawer([&] {
        // The mix covers a box, a rotated image, a two-line label with a colour tag and a button,
        // so each of these paths has to reuse its memory.
        Gui::Box(Rect(10, 10, 300, 200), "Markers");
        const Matrix4x4 saved = Gui::matrix;
        GuiUtility::RotateAroundPivot(30.0f, Vector2(640, 360));
        Gui::DrawTexture(Rect(600, 340, 40, 40), icon.get());
        Gui::matrix = saved;
        Gui::Label(Rect(20, 40, 200, 30), "Enemy\n<color=white>[12m]</color>", style);
        Gui::Button(Rect(20, 80, 120, 40), "Resume");
    });
    // Two frames of warm-up let buffers and glyphs be set up before counting begins.
    Frame();
    Frame();
    AllocationCounter::Start();
    // Twenty frames also catch an allocation that happens only now and then, such as a buffer that
    // keeps growing.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

}  // namespace

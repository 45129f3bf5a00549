/*
 * Checks the geometry the UI renderer produces, by reading vertices and batches from a draw list
 * instead of looking at pixels. Tests build a small canvas tree, call Draw or AddImageGeometry,
 * and compare positions, colours, clip rectangles and covered areas. A quad is two separate
 * triangles, six vertices, and the counts and indices in the tests rest on that. The null backend
 * stands in for a real device, so no window is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

class UiDrawTest : public ::testing::Test, protected UiTestScene {
protected:
    // The renderer is built on the render system, so render must be declared before ui. The screen
    // size is set in the body, after world has been built.
    UiDrawTest() : render(std::make_unique<NullRenderBackend>()), ui(render) { UseTestScreen(); }
    // Collects into a fresh list, so successive calls can be compared without leftovers from the
    // last one.
    DrawList2D Draw() {
        DrawList2D list;
        ui.Draw(list);
        return list;
    }
    TestWorld world;
    RenderSystem render;
    UiRenderer ui;
};

// Sums the areas of the triangles, three vertices at a time. The absolute value makes winding
// irrelevant, but overlapping triangles count twice, so geometry drawn over itself would show up
// as too large an area.
float Area(const std::vector<DynamicVertex>& v) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(UiDrawTest, ImagesDrawInHierarchyAndCanvasOrderFadedByTheirGroups) {
    // The higher canvas is created first on purpose, so the expected order can come only from the
    // sorting order and not from creation.
    GameObject& top = MakeCanvas("Top", 5).gameObject();
    GameObject& base = MakeCanvas("Base", 0).gameObject();
    Element(top, "Popup", {0, 0}, {10, 10}).GetComponent<Image>()->SetColor(Color::red);
    GameObject& panel = Element(base, "Panel", {0, 0}, {100, 100});
    Element(panel, "Icon", {10, 10}, {20, 20}).GetComponent<Image>()->SetColor(Color::green);
    Element(base, "Hidden", {0, 0}, {5, 5}).GetComponent<Image>()->SetEnabled(false);

    DrawList2D list = Draw();
    // Three visible images of six vertices each; the disabled one adds none. Panel, icon and popup
    // therefore start at 0, 6 and 12.
    ASSERT_EQ(list.vertices().size(), 18u);
    EXPECT_EQ(list.vertices()[0].color, Color32(255, 255, 255, 255)) << "the panel first";
    EXPECT_EQ(list.vertices()[6].color, Color32(0, 255, 0, 255)) << "its child over it";
    EXPECT_EQ(list.vertices()[12].color, Color32(255, 0, 0, 255)) << "the higher canvas last";
    EXPECT_TRUE(list.vertices()[6].position == Vector3(10, 10, 0));

    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    list = Draw();
    // The icon inherits the fade from its parent's group: 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(list.vertices()[6].color.a, 128);
    panel.GetComponent<CanvasGroup>()->alpha = 0.0f;
    // The popup's six vertices remain, as it belongs to another canvas; the panel and the icon
    // below it are both gone.
    EXPECT_EQ(Draw().vertices().size(), 6u) << "a fully faded group draws nothing";

    // Here the world's own frame does the drawing, which shows that the renderer reaches the
    // backend without Draw being called by hand. The cast holds because the constructor made this
    // backend.
    world.RunFrames(1);
    EXPECT_GT(static_cast<NullRenderBackend&>(render.backend()).overlayVertices, 0u);
}

TEST_F(UiDrawTest, ControlsTintTheirTargetGraphicByState) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    GameObject& object = Element(canvas, "Buy", {0, 0}, {100, 40});
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = object.GetComponent<Image>();
    EXPECT_EQ(Draw().vertices()[0].color, Color32(255, 255, 255, 255));
    button.interactable = false;
    // The image's own colour is white, so the tint shows through unchanged in the vertex colour.
    EXPECT_EQ(Draw().vertices()[0].color, Color32(button.colors.disabledColor));
}

TEST_F(UiDrawTest, FilledImagesCoverTheirShareOfTheRectangle) {
    GameObject& canvas = MakeCanvas("Hud").gameObject();
    Image& image = *Element(canvas, "Timer", {0, 0}, {100, 60}).GetComponent<Image>();
    image.SetType(Image::Type::Filled);
    const Rect area(0, 0, 100, 60);
    // Areas worked out by hand for a 100 x 60 rectangle (radial fills sweep angles, not areas).
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
    };
    // For the 0.8 radial fill, 72 degrees stay empty. The ray at 198 degrees leaves the centre
    // (50, 30) and meets the left edge 50 * tan(18) = 16.25 lower, at y 13.75. The empty wedge is
    // the lower-left quarter, 1500, less a triangle of 50 * 16.25 / 2 = 406.25, so 1093.75. The 45
    // degree corner fill is a triangle of 60 * 60 / 2 = 1800.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, 1800},
        {Image::FillMethod::Vertical, 1, true, 0.6f, 3600},
        // From the top, a quarter turn clockwise: the top-right quarter.
        {Image::FillMethod::Radial360, 2, true, 0.25f, 1500},
        // From the bottom, 288 degrees counter-clockwise: all but the wedge from 198 to 270 degrees.
        {Image::FillMethod::Radial360, 0, false, 0.8f, 6000.0f - 1093.75f},
        // About the left edge's middle, from straight up a quarter turn clockwise: the top half.
        {Image::FillMethod::Radial180, 1, true, 0.5f, 3000},
        // About the bottom-right corner, from straight up 45 degrees counter-clockwise.
        {Image::FillMethod::Radial90, 3, false, 0.5f, 1800},
        {Image::FillMethod::Radial360, 0, true, 1.0f, 6000},
    };
    for (const Case& c : cases) {
        // The same image serves all rows, so each row sets all four properties and nothing carries
        // over from the row before.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        DrawList2D list;
        AddImageGeometry(list, area, image, nullptr, Color32(255, 255, 255, 255), 1.0f);
        EXPECT_NEAR(Area(list.vertices()), c.area, 2.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        // A matching area does not prove the right place, so every vertex must also lie in the
        // rectangle, with a little room for rounding.
        for (const DynamicVertex& v : list.vertices())
            EXPECT_TRUE(v.position.x > -0.01f && v.position.x < 100.01f && v.position.y > -0.01f &&
                        v.position.y < 60.01f);
    }
    // An amount of zero must add no vertices at all, not triangles without area.
    image.SetFillAmount(0.0f);
    DrawList2D none;
    AddImageGeometry(none, area, image, nullptr, Color32(255, 255, 255, 255), 1.0f);
    EXPECT_TRUE(none.vertices().empty());
}

TEST_F(UiDrawTest, SlicedSpritesKeepTheirBordersAndMasksClip) {
    auto texture = std::make_shared<Texture2D>(30, 30);
    auto sprite = Sprite::Create(texture);
    // Borders of 10 on a 30 pixel sprite cut it into a 3 by 3 grid, which gives the nine quads
    // counted below.
    sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 10;
    SpriteLibrary::Register("frame", sprite);
    GameObject& canvas = MakeCanvas("Shop").gameObject();
    GameObject& view = Element(canvas, "View", {100, 100}, {50, 50}, false);
    view.AddComponent<RectMask>();
    Image& frame = *Element(view, "Frame", {0, 0}, {200, 100}).GetComponent<Image>();
    frame.SetSprite("frame");
    frame.SetType(Image::Type::Sliced);
    DrawList2D list = Draw();
    // All nine quads are present although the 200 x 100 frame is far larger than its 50 x 50 view:
    // the mask travels as a clip rectangle on the batch and does not cut the geometry.
    ASSERT_EQ(list.vertices().size(), 9u * 6u);
    EXPECT_TRUE(list.vertices()[1].position == Vector3(100, 110, 0)) << "the corner keeps its 10 pixels";
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_TRUE(list.batches()[0].clipped);
    EXPECT_EQ(list.batches()[0].clip, Rect(100, 100, 50, 50));
    EXPECT_EQ(list.batches()[0].texture, texture.get());
}

TEST_F(UiDrawTest, LabelsAreLaidOutOnceAndShrinkToFitWhenAsked) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    Text& label = Element(canvas, "Title", {0, 600}, {300, 40}, false).AddComponent<Text>();
    label.SetText("Offline Shooter");
    label.SetFontSize(30);
    const std::size_t glyphs = Draw().vertices().size();
    // Seven letters in each word make 14 quads; the space adds none.
    EXPECT_EQ(glyphs, 14u * 6u) << "one quad per visible letter";
    label.SetText("A much longer title that cannot fit on one line of the box");
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(8);
    label.SetResizeTextMaxSize(30);
    const float fitted = UiRenderer::FittedSize(label, 1.0f, Rect(0, 600, 300, 40));
    EXPECT_LT(fitted, 20.0f);
    EXPECT_GE(fitted, 8.0f);
    // SettingsFor starts from the label's own settings, so the fitted size is put in before
    // measuring. Wrapped at the box width of 300, the text must then fit the height of 40, with
    // half a pixel of tolerance.
    TextSettings s = UiRenderer::SettingsFor(label, 1.0f);
    s.fontSize = fitted;
    EXPECT_LE(MeasureText(label.text(), s, 300).y, 40.5f);
}

}  // namespace

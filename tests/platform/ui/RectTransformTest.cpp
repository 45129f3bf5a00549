/*
 * Checks where anchored interface elements land on screen for different display sizes and canvas
 * scale settings. The fixture makes a canvas, Child hangs elements below it, and ScreenRect turns
 * anchors, pivot, offset and size into pixels. No frames are run: a changed display size shows in
 * the next ScreenRect call.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject& root = GameObject::Create("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    RectTransform& rootRect = root.AddComponent<RectTransform>();

    RectTransform& Child(GameObject& parent, const char* name) {
        GameObject& object = GameObject::Create(name);
        // Passing false keeps the child's local values instead of preserving its world placement.
        object.transform().SetParent(&parent.transform(), false);
        return object.AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, AnchoredElementsFollowTheScreenSize) {
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 1.0f;  // scale with the height
    RectTransform& corner = Child(root, "Pause");
    // Both anchors sit at the top-right corner, so sizeDelta is the element's full size and the
    // offset is measured from that corner.
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.anchoredPosition = {-20, -20};
    corner.sizeDelta = {100, 50};
    RectTransform& bar = Child(root, "Bar");
    // The anchors span the full width, so sizeDelta.x is added to the canvas width: 1280 - 40 =
    // 1240, with 20 left free on each side.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {-40, 80};

    struct Case {
        int width, height;
        Rect corner, bar;
    };
    // At 2400 × 1080 the scale is 1080 / 720 = 1.5. The corner's right edge is 2400 - 30 = 2370,
    // and its width is 150, so it starts at 2220. The bar is 2400 - 60 = 2340 wide.
    const Case cases[] = {
        {1280, 720, {1160, 650, 100, 50}, {20, 0, 1240, 80}},
        {2400, 1080, {2220, 975, 150, 75}, {30, 0, 2340, 120}},
    };
    for (const Case& c : cases) {
        Screen::SetDisplay({c.width, c.height, 60}, 400.0f);
        EXPECT_EQ(corner.ScreenRect(), c.corner) << c.width;
        EXPECT_EQ(bar.ScreenRect(), c.bar) << c.width;
    }
    // A pivot of (1, 1) puts the origin at the top-right, so the rectangle extends to negative
    // values. The canvas scale has no effect here.
    EXPECT_EQ(corner.rect(), Rect(-100, -50, 100, 50)) << "own units, about the pivot";
}

TEST_F(RectTransformTest, NestedStretchedElementsFillTheirParent) {
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    Screen::SetDisplay({1000, 500, 60}, 200.0f);
    RectTransform& panel = Child(root, "Panel");
    // With its default anchors the panel is centred: (1000 - 400) / 2 = 300 and (500 - 200) / 2 =
    // 150.
    panel.sizeDelta = {400, 200};
    RectTransform& fill = Child(panel.gameObject(), "Fill");
    fill.Stretch();
    EXPECT_EQ(panel.ScreenRect(), Rect(300, 150, 400, 200));
    EXPECT_EQ(fill.ScreenRect(), Rect(300, 150, 400, 200));
}

TEST_F(RectTransformTest, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    canvas.referenceResolution = {1000, 1000};
    canvas.matchWidthOrHeight = 0.5f;
    // The ratios are 2 for width and 0.5 for height. Their base-2 logarithms, 1 and -1, average to
    // 0, which gives a scale of 1; a plain average would give 1.25.
    EXPECT_FLOAT_EQ(canvas.ScaleFor(2000, 500), 1.0f);
    // At 0 only the width counts: 2000 / 1000 = 2.
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor(2000, 500), 2.0f);
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // In this mode the factor is returned as it is, whatever screen size is passed.
    canvas.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor(2000, 500), 1.5f);
}

}  // namespace

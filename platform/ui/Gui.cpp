/*
 * Turns each immediate-mode call into quads in the draw list that GuiFrame::Begin hands over, and
 * ignores calls made while there is no list. One shared State carries the list, the pointer, the
 * control counter and the pressed button from Begin through the calls to End. The pressed button
 * outlives the pass, so a click can span many frames. Rectangles go through Gui::matrix with y
 * down and are then flipped to y up; text takes the same path glyph by glyph, so it turns, scales
 * and tints like its panel.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/ui/GuiFrame.h"

Color Gui::color{1.0f, 1.0f, 1.0f, 1.0f};
Matrix4x4 Gui::matrix = Matrix4x4::identity;
GuiSkin Gui::skin;

namespace {

struct State {
    DrawList2D* list = nullptr;
    float screenHeight = 0.0f;
    GuiPointer pointer;
    // Counts the buttons of this pass to give them ids, so a button keeps its id between passes
    // only while the same Button calls come before it.
    int nextControl = 0;
    // The button a press began on, kept until the pointer lets go (0: none).
    int hotControl = 0;
    TextLayout layout;
};

State& Current() {
    static State state;
    return state;
}

[[maybe_unused]] const bool kRegistered = (StaticReset::Register("Gui", &GuiFrame::Reset), true);

// GUI pixels (y down) through the matrix to overlay pixels (y up).
Vector2 ToScreen(const State& state, Vector2 gui) {
    const Vector3 placed = Gui::matrix.MultiplyPoint3x4(Vector3(gui.x, gui.y, 0.0f));
    return {placed.x, state.screenHeight - placed.y};
}

// A GUI rectangle's corners in the list's order (bottom-left, top-left, top-right, bottom-right).
void AddRect(State& state, const Rect& gui, const Rect& uv, const Color& tint, const Texture* texture) {
    // GUI y grows downwards, so yMax is the bottom edge on screen and is paired with the lowest v
    // below.
    const Vector2 corners[4] = {
        ToScreen(state, {gui.xMin(), gui.yMax()}), ToScreen(state, {gui.xMin(), gui.yMin()}),
        ToScreen(state, {gui.xMax(), gui.yMin()}), ToScreen(state, {gui.xMax(), gui.yMax()})};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    state.list->AddQuad(corners, uvs, Color32(tint * Gui::color), texture);
}

void AddText(State& state, const Rect& gui, std::string_view text, const GuiStyle& style) {
    // The same flip is used both ways: on a 720-pixel screen a box at y 10, 30 high, sits at 720 -
    // 10 - 30 = 680 in overlay pixels, and 720 - 680 - 30 gives 10 again.
    if (text.empty()) return;
    // Laid out unrotated in overlay pixels, then each glyph is placed through the matrix.
    const Rect box(gui.x, state.screenHeight - gui.y - gui.height, gui.width, gui.height);
    LayoutText(text, style.Settings(), box, state.layout);
    const Texture* atlas = GlyphAtlas::Shared().texture().get();
    for (const PlacedGlyph& glyph : state.layout.glyphs) {
        const Rect& p = glyph.pixels;
        const Rect inGui(p.x, state.screenHeight - p.y - p.height, p.width, p.height);
        AddRect(state, inGui, glyph.uv, Color(glyph.color), atlas);
    }
}

// Returns the part of the texture to show and writes the rectangle to draw to `placed`. Fitting
// shrinks the rectangle and keeps the whole texture; cropping keeps the rectangle and narrows the
// uv.
Rect FitUv(const Rect& position, const Texture& texture, ScaleMode mode, Rect& placed) {
    placed = position;
    const float pictureAspect = float(texture.width()) / float(std::max(1, texture.height()));
    // A box without height takes the picture's aspect, which avoids a division by zero.
    const float boxAspect = position.height != 0.0f ? position.width / position.height : pictureAspect;
    if (mode == ScaleMode::ScaleToFit) {
        // A 2:1 picture in a 100 by 100 box becomes 100 by 50, moved by 25 to sit in the middle.
        if (pictureAspect > boxAspect) {
            placed.height = position.width / pictureAspect;
            placed.y += (position.height - placed.height) * 0.5f;
        } else {
            placed.width = position.height * pictureAspect;
            placed.x += (position.width - placed.width) * 0.5f;
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        if (pictureAspect > boxAspect) {
            // For a 2:1 picture in a square box the share is 0.5, so u runs from 0.25 to 0.75 and
            // both sides lose a quarter.
            const float share = boxAspect / pictureAspect;
            return {(1.0f - share) * 0.5f, 0.0f, share, 1.0f};
        }
        const float share = pictureAspect / boxAspect;
        return {0.0f, (1.0f - share) * 0.5f, 1.0f, share};
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

void Panel(State& state, const Rect& position, std::string_view text, const GuiStyle& style, bool active) {
    const Color fill = active ? style.activeBackground : style.background;
    if (fill.a > 0.0f) AddRect(state, position, Rect(0, 0, 1, 1), fill, nullptr);
    AddText(state, position, text, style);
}

}  // namespace

// The list is held by address, so it must live until End. hotControl is deliberately not cleared
// here: it may belong to a press from an earlier pass.
void GuiFrame::Begin(DrawList2D& list, float screenHeight, const GuiPointer& pointer) {
    State& state = Current();
    state.list = &list;
    state.screenHeight = screenHeight;
    state.pointer = pointer;
    state.nextControl = 0;
    Gui::color = Color::white;
    Gui::matrix = Matrix4x4::identity;
}

void GuiFrame::End() {
    State& state = Current();
    // Done after the drawing calls, so the pressed button has already seen the release. Testing
    // `held` as well drops a press whose release was never reported.
    if (state.pointer.up || !state.pointer.held) state.hotControl = 0;
    state.list = nullptr;
}

// The pointer, screen height and control counter stay as they are, since Begin sets them before
// the next drawing.
void GuiFrame::Reset() {
    State& state = Current();
    state.list = nullptr;
    state.hotControl = 0;
    Gui::color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Gui::matrix = Matrix4x4::identity;
    Gui::skin = GuiSkin();
}

void Gui::DrawTexture(const Rect& position, const Texture* texture, ScaleMode scaleMode) {
    State& state = Current();
    if (!state.list || !texture) return;
    Rect placed;
    const Rect uv = FitUv(position, *texture, scaleMode, placed);
    AddRect(state, placed, uv, Color::white, texture);
}

void Gui::DrawTextureWithTexCoords(const Rect& position, const Texture* texture, const Rect& uv) {
    State& state = Current();
    if (state.list && texture) AddRect(state, position, uv, Color::white, texture);
}

void Gui::Label(const Rect& position, std::string_view text) {
    Label(position, text, skin.label);
}

void Gui::Label(const Rect& position, std::string_view text, const GuiStyle& style) {
    State& state = Current();
    if (state.list) AddText(state, position, text, style);
}

void Gui::Box(const Rect& position, std::string_view text) {
    Box(position, text, skin.box);
}

void Gui::Box(const Rect& position, std::string_view text, const GuiStyle& style) {
    State& state = Current();
    if (state.list) Panel(state, position, text, style, false);
}

bool Gui::Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin.button);
}

bool Gui::Button(const Rect& position, std::string_view text, const GuiStyle& style) {
    State& state = Current();
    if (!state.list) return false;
    // The id is taken before any hit test, so the numbering does not depend on where the pointer
    // is.
    const int id = ++state.nextControl;
    // The pointer is brought into the button's own frame, so a rotated button is hit where it shows.
    const Vector3 local =
        matrix.inverse().MultiplyPoint3x4(Vector3(state.pointer.position.x, state.pointer.position.y, 0));
    const bool over = position.Contains(Vector2(local.x, local.y), true);
    // Where buttons overlap, the one called first takes the press, because later ones find
    // hotControl already set.
    if (state.pointer.down && over && state.hotControl == 0) state.hotControl = id;
    const bool mine = state.hotControl == id;
    Panel(state, position, text, style, mine && state.pointer.held);
    // Dragging off and letting go gives false, and coming back before the release gives true. A
    // press and release reported in the same pass still count as a click, as hotControl was set
    // just above.
    return mine && state.pointer.up && over;
}

void GuiUtility::RotateAroundPivot(float angle, Vector2 pivot) {
    const Vector3 at(pivot.x, pivot.y, 0.0f);
    // Read from the right: the existing matrix first, then the pivot moved to the origin, the
    // rotation, and the pivot moved back. The pivot is therefore a point in the already
    // transformed space, and successive calls add up.
    Gui::matrix = Matrix4x4::Translate(at) * Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angle)) *
                  Matrix4x4::Translate(-at) * Gui::matrix;
}

void GuiUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    const Vector3 at(pivot.x, pivot.y, 0.0f);
    Gui::matrix = Matrix4x4::Translate(at) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)) *
                  Matrix4x4::Translate(-at) * Gui::matrix;
}

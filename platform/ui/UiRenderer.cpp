/*
 * Draws the UI into the overlay's draw list as image geometry and laid-out text. Draw starts a new
 * frame number and has WalkUi pass it the nodes, parents first; DrawNode notes the tints of an
 * object's controls, then draws its graphics with them. Labels go through a layout cache keyed by
 * instance id, which Draw prunes afterwards by frame stamp. The tints are raw pointers and are
 * collected afresh on each Draw.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"

namespace {
std::shared_ptr<Font> FaceNamed(const std::string& name, bool bold) {
    // The game ships one family; other names fall back to it.
    (void)name;
    return bold ? Font::DefaultBold() : Font::Default();
}
}  // namespace

// The overlay callback captures this object, so the overlay has to be removed before the object is
// gone.
UiRenderer::UiRenderer(RenderSystem& render, int order) : system(&render) {
    overlayId = render.AddOverlay(order, [this](DrawList2D& list) { Draw(list); });
}

UiRenderer::~UiRenderer() {
    system->RemoveOverlay(overlayId);
}

TextSettings UiRenderer::SettingsFor(const Text& text, float scale) {
    TextSettings s;
    const bool bold =
        text.fontStyle() == Text::FontStyle::Bold || text.fontStyle() == Text::FontStyle::BoldAndItalic;
    s.font = FaceNamed(text.font(), bold);
    s.boldFont = FaceNamed(text.font(), true);
    s.fontSize = static_cast<float>(text.fontSize()) * scale;
    s.color = text.color();
    s.alignment = text.alignment();
    s.richText = text.supportRichText();
    return s;
}

// Steps down from the largest size and takes the first whose wrapped text fits. With limits 10 and
// 40 at scale 2 it tries 80, 78 and so on down to 22 pixels, then returns 20 unmeasured, so long
// text can still overflow the box.
float UiRenderer::FittedSize(const Text& text, float scale, const Rect& box) {
    TextSettings s = SettingsFor(text, scale);
    if (!text.resizeTextForBestFit()) return s.fontSize;
    const int low = std::min(text.resizeTextMinSize(), text.resizeTextMaxSize());
    for (int size = text.resizeTextMaxSize(); size > low; --size) {
        s.fontSize = static_cast<float>(size) * scale;
        const Vector2 needed = MeasureText(text.text(), s, box.width);
        if (needed.y <= box.height + 0.5f && needed.x <= box.width + 0.5f) return s.fontSize;
    }
    return static_cast<float>(low) * scale;
}

void UiRenderer::Draw(DrawList2D& list) {
    // Counting before the walk makes the first frame 1, so a stamp of 0 marks a cache entry that
    // has no layout yet.
    ++frame;
    tints.clear();
    Canvas::GetSorted(canvases);
    WalkUi(
        canvases, [&](const UiNode& node) { DrawNode(list, node); }, [](const UiNode&) {});
    // Layouts of labels no longer drawn are let go.
    std::erase_if(texts, [&](const auto& entry) { return entry.second.frame != frame; });
}

// The first control in walk order that targets the graphic wins; white leaves the colour as it is.
Color UiRenderer::TintOf(const Graphic& graphic) const {
    for (const auto& [target, tint] : tints)
        if (target == &graphic) return tint;
    return Color::white;
}

void UiRenderer::DrawNode(DrawList2D& list, const UiNode& node) {
    GameObject& object = *node.object;
    // Controls tint their target graphic, which sits on the control's object or below it.
    for (const auto& component : object.Components())
        if (auto* control = dynamic_cast<Selectable*>(component.get()))
            if (const Graphic* target = control->targetGraphic.get())
                tints.emplace_back(target, control->CurrentTint());
    // Tints are noted before this check, so a control on an object without a rectangle still
    // colours its target below.
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect box = rect->ScreenRect();
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        Color tint = TintOf(*graphic);
        tint.a *= node.alpha;
        const Color color = graphic->color() * tint;
        // Skipping before the clip is pushed keeps pushes and pops paired. A label faded to
        // nothing gets no stamp either, so its layout is dropped and made again when it returns.
        if (color.a <= 0.0f) continue;
        if (node.clipped) list.PushClip(node.clip);
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            const auto sprite = SpriteLibrary::Find(image->sprite());
            AddImageGeometry(list, box, *image, sprite.get(), Color32(color), node.scale);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            // The label gets the tint alone, because its layout is already made with the label's
            // own colour.
            DrawText(list, node, *text, box, tint);
        }
        if (node.clipped) list.PopClip();
    }
}

void UiRenderer::DrawText(DrawList2D& list, const UiNode& node, const Text& text, const Rect& box,
                          const Color& tint) {
    if (text.text().empty()) return;
    CachedText& cached = texts[text.GetInstanceID()];
    const int generation = GlyphAtlas::Shared().restarts();
    if (cached.version != text.version() || cached.box != box || cached.scale != node.scale ||
        cached.atlasGeneration != generation || cached.frame == 0) {
        TextSettings s = SettingsFor(text, node.scale);
        s.fontSize = FittedSize(text, node.scale, box);
        LayoutText(text.text(), s, box, cached.layout);
        cached.version = text.version();
        cached.box = box;
        cached.scale = node.scale;
        // Keeps the generation the layout reports, not the count read above; if it differs from
        // the atlas's count at the next draw, the text is laid out again.
        cached.atlasGeneration = cached.layout.atlasGeneration;
    }
    cached.frame = frame;
    DrawTextLayout(list, cached.layout, tint);
}

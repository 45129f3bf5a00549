/*
 * Draws the immediate-mode GUI through a render overlay. The constructor registers a callback with
 * the render system, and each call of it makes Draw read the pointer, open a GuiFrame on the list,
 * run OnGUI on the active behaviours and close the frame. The callback captures `this`, so the
 * destructor has to remove the overlay before the object is gone.
 */
#include "platform/ui/ImmediateGuiPass.h"

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/GuiBehaviour.h"
#include "platform/ui/GuiFrame.h"

namespace {

GuiPointer ReadPointer(float screenHeight) {
    GuiPointer pointer;
    Vector2 position;
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        position = touch.position;
        pointer.down = touch.phase == TouchPhase::Began;
        pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        pointer.held = !pointer.up;
    } else {
        const Vector3 mouse = Input::mousePosition();
        position = Vector2(mouse.x, mouse.y);
        pointer.down = Input::GetMouseButtonDown(0);
        pointer.up = Input::GetMouseButtonUp(0);
        pointer.held = Input::GetMouseButton(0);
    }
    // Input measures y from the bottom of the screen, the GUI from the top: on a screen 1080 high,
    // y 1000 becomes 80.
    pointer.position = Vector2(position.x, screenHeight - position.y);
    return pointer;
}

}  // namespace

ImmediateGuiPass::ImmediateGuiPass(RenderSystem& render, int order) : system(&render) {
    overlayId = render.AddOverlay(order, [this](DrawList2D& list) { Draw(list); });
}

ImmediateGuiPass::~ImmediateGuiPass() {
    system->RemoveOverlay(overlayId);
}

void ImmediateGuiPass::Draw(DrawList2D& list) {
    const auto height = static_cast<float>(Screen::height);
    GuiFrame::Begin(list, height, ReadPointer(height));
    // Behaviours made during the pass draw from the next one.
    const auto& all = GuiBehaviour::All();
    // Fixing the count keeps additions out of this pass; the loop also tests the current size, so
    // a list that shrinks during an OnGUI is not read past its end.
    const std::size_t count = all.size();
    for (std::size_t i = 0; i < count && i < all.size(); ++i) {
        GuiBehaviour& behaviour = *all[i];
        if (behaviour.isActiveAndEnabled()) GuardedCall(behaviour, "OnGUI", [&] { behaviour.OnGUI(); });
    }
    GuiFrame::End();
}

/*
 * Turns each frame's mouse and touch input into press, drag and click calls on UI components. Down
 * raycasts and picks one handler for presses and one for drags, Move starts and feeds a drag, and
 * Up ends both and may send a click. The steps share one `pointers` entry per id, made in Down and
 * erased in Up. Process does this from a hook in the engine's Input phase, added by the
 * constructor and removed by the destructor.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiWalk.h"

namespace {
// The system constructed last; the destructor clears it only if it still points to that system.
UiEventSystem* current = nullptr;
constexpr int kMouse = -1;

// The nearest enabled component at or above `object` that takes presses (or drags).
Behaviour* HandlerFor(GameObject* object, bool drags) {
    // Presses and drags are looked up separately, so a button inside a scroll view can take the
    // press while the scroll view above it takes the drag.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!handler || !behaviour || !behaviour->isActiveAndEnabled()) continue;
            if (drags ? handler->TakesDrags() : handler->TakesPresses()) return behaviour;
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Behaviour>& behaviour) {
    return dynamic_cast<PointerHandler*>(behaviour.get());
}
}  // namespace

UiEventSystem::UiEventSystem() : engine(&Engine::Current()) {
    hookId = engine->AddPhaseHook(FramePhase::Input, [this] { Process(); });
    current = this;
}

UiEventSystem::~UiEventSystem() {
    // The engine may be gone or replaced by now, and the hook id belongs only to the engine it was
    // added to.
    if (Engine::HasCurrent() && &Engine::Current() == engine) engine->RemovePhaseHook(hookId);
    if (current == this) current = nullptr;
}

UiEventSystem* UiEventSystem::Current() {
    return current;
}

GameObject* UiEventSystem::Raycast(Vector2 point) {
    hits.clear();
    Canvas::GetSorted(canvases);
    WalkUi(
        canvases,
        [&](const UiNode& node) {
            // A clipped node counts only where its clip rectangle contains the point, so parts
            // scrolled out of view are not hit.
            if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(point))) return;
            const auto* rect = node.object->GetComponent<RectTransform>();
            if (!rect || !rect->ScreenRect().Contains(point)) return;
            for (const auto& component : node.object->Components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) {
                    hits.push_back(node.object);
                    return;
                }
            }
        },
        [](const UiNode&) {});
    // Drawn last is on top.
    return hits.empty() ? nullptr : hits.back();
}

// Answers from where the pointer went down: sliding off the UI does not change it, and a pointer
// that is not down gives false.
bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.id == pointerId) return p.overUi;
    return false;
}

UiEventSystem::Pointer* UiEventSystem::Find(int id) {
    for (Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void UiEventSystem::Process() {
    const Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Down(kMouse, mouse);
    // Also runs in the release frame, so the last motion reaches the drag before Up ends it.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Move(kMouse, mouse);
    if (Input::GetMouseButtonUp(0)) Up(kMouse, mouse, false);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Down(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                Move(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                Move(touch.fingerId, touch.position);
                Up(touch.fingerId, touch.position, false);
                break;
            case TouchPhase::Canceled:
                Up(touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void UiEventSystem::Down(int id, Vector2 position) {
    // An id that is still down is first ended as cancelled, so its handlers hear the release and
    // each id keeps a single entry.
    if (Pointer* old = Find(id)) Up(id, old->data.position, true);
    Pointer p{id, {}, nullptr, nullptr, false};
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = position;
    p.data.pressedObject = Raycast(position);
    p.overUi = p.data.pressedObject != nullptr;
    p.press = HandlerFor(p.data.pressedObject, false);
    p.drag = HandlerFor(p.data.pressedObject, true);
    // Stored before the handler is called, so the pointer is already known while OnPointerDown
    // runs.
    pointers.push_back(p);
    if (PointerHandler* h = AsHandler(p.press)) h->OnPointerDown(p.data);
}

void UiEventSystem::Move(int id, Vector2 position) {
    Pointer* p = Find(id);
    if (!p) return;
    p->data.delta = position - p->data.position;
    p->data.position = position;
    if (p->data.delta == Vector2::zero) return;
    // Distance is measured from the press point, not from the last move: with a threshold of 10, a
    // total move of (6, 8) starts the drag.
    if (!p->data.dragging && p->drag && Vector2::Distance(position, p->data.pressPosition) >= dragThreshold) {
        p->data.dragging = true;
        // A drag taken by another control (a scroll view under a button) ends the press without a click.
        if (p->press != p->drag) {
            if (PointerHandler* h = AsHandler(p->press)) h->OnPointerUp(p->data);
            // Cleared so that Up does not send a second OnPointerUp or a click to this control.
            p->press = nullptr;
        }
        // The line after this block sends OnDrag for the same move, so a drag's beginning is
        // followed at once by its first step.
        SendDrag(p->drag, &PointerHandler::OnBeginDrag, p->data);
    }
    if (p->data.dragging) SendDrag(p->drag, &PointerHandler::OnDrag, p->data);
}

void UiEventSystem::Up(int id, Vector2 position, bool cancelled) {
    Pointer* found = Find(id);
    if (!found) return;
    Pointer p = *found;
    // The entry is erased before any handler runs, and the calls below use the copy, so they do
    // not depend on the list.
    std::erase_if(pointers, [id](const Pointer& q) { return q.id == id; });
    p.data.position = position;
    if (PointerHandler* h = AsHandler(p.press)) {
        h->OnPointerUp(p.data);
        // A click is a release over the control that was pressed.
        if (!cancelled && !p.data.dragging && HandlerFor(Raycast(position), false) == p.press.get())
            h->OnPointerClick(p.data);
    }
    // Sent on cancellation too, since a control such as ScrollRect stays in its dragging state
    // until it hears the end.
    if (p.data.dragging) SendDrag(p.drag, &PointerHandler::OnEndDrag, p.data);
}

void UiEventSystem::SendDrag(const Ref<Behaviour>& target,
                             void (PointerHandler::*event)(const PointerEventData&),
                             const PointerEventData& data) const {
    Behaviour* taker = target.get();
    if (!taker) return;
    // When dragToEveryHandler is off, only the control that took the drag hears the event.
    // Otherwise the other drag-taking components on the same object hear it as well.
    if (!dragToEveryHandler) {
        if (PointerHandler* h = AsHandler(target)) (h->*event)(data);
        return;
    }
    // By index: a handler may add components to the object while it hears the event.
    const GameObject& object = taker->gameObject();
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(component);
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!handler || !behaviour) continue;
        // The control that took the drag always hears its end, even if it stopped taking drags meanwhile.
        const bool takes = behaviour->isActiveAndEnabled() && handler->TakesDrags();
        if (behaviour == taker || takes) (handler->*event)(data);
    }
}

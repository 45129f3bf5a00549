#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"

class Behaviour;
class Canvas;
class Engine;
class GameObject;

/// Routes the mouse and touches (real or scripted through InputFeed) to the UI: each frame, after the
/// Input state is updated, presses go to the topmost raycast target under the pointer, drags past a
/// threshold to the control that takes them, and a release over the pressed control is a click.
class UiEventSystem {
public:
    /// Hooks the running engine's Input phase. Make it after the InputSystem (so this frame's input is
    /// read) and destroy it before the engine.
    UiEventSystem();
    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    /// The event system of the running program, or nullptr.
    static UiEventSystem* Current();
    /// Pixels a pointer moves before a press becomes a drag.
    float dragThreshold = 10.0f;
    /// When set (the default), begin-drag, drag and end-drag go to every enabled handler that takes drags
    /// on the dragged control's object, in component order (a scroll view and the wheel that snaps it
    /// both hear them); otherwise only to the control that took the drag.
    bool dragToEveryHandler = true;

    /// The topmost object under a screen point whose graphic takes pointer hits, or nullptr.
    GameObject* Raycast(Vector2 screenPoint);
    /// Whether a pointer (the mouse: -1, else a touch id) is held down over the UI.
    bool IsPointerOverUi(int pointerId = -1) const;
    /// Reads this frame's mouse and touches and sends the events (the Input phase calls this).
    void Process();

private:
    struct Pointer {
        int id;
        PointerEventData data;
        Ref<Behaviour> press;
        Ref<Behaviour> drag;
        bool overUi = false;
    };
    Pointer* Find(int id);
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position, bool cancelled);
    void SendDrag(const Ref<Behaviour>& target, void (PointerHandler::*event)(const PointerEventData&),
                  const PointerEventData& data) const;

    Engine* engine;
    int hookId = 0;
    std::vector<Pointer> pointers;
    std::vector<Canvas*> canvases;
    std::vector<GameObject*> hits;
};

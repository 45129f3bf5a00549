#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

/// A behaviour that draws with the immediate-mode calls (Gui) once a frame, after the UI. Only
/// behaviours of this kind are visited, so other behaviours cost the pass nothing.
class GuiBehaviour : public Behaviour {
public:
    /// Listed for the drawing pass (in the order made).
    GuiBehaviour();
    /// Leaves the list.
    ~GuiBehaviour() override;
    /// One entry per behaviour.
    GuiBehaviour(const GuiBehaviour&) = delete;
    /// One entry per behaviour.
    GuiBehaviour& operator=(const GuiBehaviour&) = delete;

    /// Draws this frame's immediate-mode interface; called while enabled on an active object.
    virtual void OnGUI() {}

    /// Every GuiBehaviour alive, in the order made.
    static const std::vector<GuiBehaviour*>& All();
};

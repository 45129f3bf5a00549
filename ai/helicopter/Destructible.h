#pragma once
#include "platform/core/Behaviour.h"

/// Marks an object tree that is taken away whole when it is destroyed (the helicopter).
class Destructible : public Behaviour {
public:
    /// Destroys this object with everything under it at the end of the frame. Only its own tree goes:
    /// whatever it hangs under (a level layout, a holder of the scene) stays.
    void Destroy();
};

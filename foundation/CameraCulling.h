#pragma once
#include "platform/core/Behaviour.h"

/// Gives its camera per-layer culling distances from the quality tier: layer 0 (the world) at
/// `defaultCam`, 23 at `nearCam`, 24 at `farCam`, 26 (the sky) at `skyDome`, 27 at `skinCam` and 28 at
/// `skinFar`, measured spherically; every other layer is limited only by the far clip plane.
class CameraCulling : public Behaviour {
public:
    /// Distances in world units, written by AutoQualityChooser and read by every camera's CameraCulling.
    static int defaultCam;
    static int nearCam;
    static int farCam;
    static int skinCam;
    static int skinFar;
    static int skyDome;

    /// Waits 0.32 s (the quality tier's values are in place by then), then sets the distances.
    void OnEnable() override;
    /// Cancels a pending setting.
    void OnDisable() override;
    /// Writes the distances into the camera's culling table (LayerCullDistances on this object).
    void SetCullDistances();

    const MessageTable& Messages() const override;
    /// Every static back to 0.
    static void ResetStatics();
};

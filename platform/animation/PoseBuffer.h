#pragma once
#include <cstdint>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

/// The transforms one player animates and the pose it builds each frame: clips are added layer by layer
/// with weights, each layer blended over the result below it, and the result written to the transforms.
/// Every buffer is sized when bound, so building and writing a pose allocates nothing.
class PoseBuffer {
public:
    /// Finds each binding of `library` below `root` and remembers its current local value as the rest
    /// pose. Returns how many bindings have no transform (they are skipped).
    int Bind(Transform& root, const AnimationClipLibrary& library);
    /// Forgets every binding.
    void Clear();
    /// Whether Bind has run.
    bool bound() const { return isBound; }

    /// Starts a frame from the rest pose (the animator: what no layer animates returns to rest).
    void BeginFromRest();
    /// Starts a frame from the transforms' present values (the single-clip player).
    void BeginFromCurrent();
    /// Starts gathering one layer.
    void BeginLayer();
    /// Adds a clip sampled at `clipTime` seconds with a blend weight.
    void AddClip(const AnimationClip& clip, float clipTime, float weight);
    /// Blends what the layer gathered over the result so far; what the layer does not animate stays.
    void EndLayer(float layerWeight);
    /// Writes the result: every binding, or only those some layer animated this frame.
    void Write(bool onlyAnimated) const;

private:
    struct Slot {
        Ref<Transform> target;
        CurveProperty property = CurveProperty::LocalPosition;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 position;
        Quaternion rotation;
        Vector3 sumPosition;
        Quaternion sumRotation{0, 0, 0, 0};
        float sumWeight = 0.0f;
        bool animated = false;
    };
    std::vector<Slot> slots;
    bool isBound = false;
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/KeyframeCurve.h"
#include "platform/core/Messages.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// Which local value of a transform a curve drives.
enum class CurveProperty { LocalPosition, LocalRotation };

/// A transform a clip library animates: a path of child names below the animated object ("" is the
/// object itself) and the property moved.
struct CurveBinding {
    /// Child path, "a/b" walking down; empty for the animated object's own transform.
    std::string path;
    /// Local position or local rotation.
    CurveProperty property = CurveProperty::LocalPosition;
};

/// A curve of local positions for one binding of the library.
struct PositionCurve {
    /// Index into the library's bindings.
    int binding = 0;
    /// Local positions over the clip.
    KeyframeCurve<Vector3> curve;
};

/// A curve of local rotations for one binding of the library.
struct RotationCurve {
    /// Index into the library's bindings.
    int binding = 0;
    /// Local rotations over the clip.
    KeyframeCurve<Quaternion> curve;
};

/// A call, by name, of a method of the animated object's behaviours at a time of the clip.
struct AnimationEvent {
    /// Seconds from the clip's start.
    float time = 0.0f;
    /// The exposed method called (looked up in each behaviour's message table).
    std::string function;
    /// Its optional argument (empty for none); built once at load so firing allocates nothing.
    MessageArg argument;
    /// Unique within the library (lets each player report a missing receiver once).
    int index = 0;
};

/// One animation: a length, whether it loops, curves for child transforms, events, and the root's
/// own motion over the clip (kept apart from the pose and handed to the game as a per-frame delta).
struct AnimationClip {
    /// Name the states and the single-clip player refer to.
    std::string name;
    /// Seconds at speed 1; always above 0.
    float length = 1.0f;
    /// Whether time wraps at the end (else the last pose holds).
    bool loop = false;
    /// Curves of child positions and rotations.
    std::vector<PositionCurve> positions;
    std::vector<RotationCurve> rotations;
    /// Events in time order.
    std::vector<AnimationEvent> events;
    /// Where the root has moved and turned since the clip's start, in its own starting frame (empty
    /// curves: no root motion).
    KeyframeCurve<Vector3> rootPosition;
    KeyframeCurve<Quaternion> rootRotation;

    /// Clip seconds for a normalized time (1 = one clip length): wrapped when looping, else clamped.
    float SampleTime(double normalizedTime) const;
    /// Root movement between two normalized times (from <= to), in the root's frame at `from`; loops
    /// are chained so a looping walk keeps moving forward.
    void RootDelta(double from, double to, Vector3& deltaPosition, Quaternion& deltaRotation) const;
    /// True when the clip carries root motion.
    bool HasRootMotion() const { return !rootPosition.empty() || !rootRotation.empty(); }
};

/// The clips of one data file and every transform they animate. Shared, read-only, by every player
/// of that file.
struct AnimationClipLibrary {
    /// The clips, in file order.
    std::vector<AnimationClip> clips;
    /// Every distinct (path, property) any clip animates; curves refer to these by index.
    std::vector<CurveBinding> bindings;
    /// Events over all clips (their `index` runs 0..eventCount-1).
    int eventCount = 0;

    /// Index of the clip named `name`, or -1.
    int IndexOf(std::string_view name) const;
    /// The clip named `name`, or nullptr.
    const AnimationClip* Find(std::string_view name) const;
};

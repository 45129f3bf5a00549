#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

/// The head bob of walking, as authored curves (data/player/camera-bob.json): two curves over one step
/// cycle (0..1, piecewise linear) give the sideways and vertical share, and each gait scales them into
/// a camera offset (across, up; metres) and angle offsets (yaw, pitch, roll; degrees per 75th of a second,
/// as the camera's roll return takes them).
class CameraBob {
public:
    struct Gait {
        float cyclesPerSecond = 0.0f;
        Vector2 position;
        Vector3 angles;
    };
    enum class GaitKind { Walk, Sprint, Crouch };

    /// At most this many keys per curve.
    static constexpr std::size_t kMaxKeys = 32;

    /// Parses the bob file; false with `error` naming what is wrong (nothing changes then).
    bool Parse(const std::string& json, std::string& error);
    /// Reads and parses the file (bounded in size).
    bool Load(const std::string& path, std::string& error);
    static std::string DefaultPath();
    bool loaded() const { return !side.empty(); }

    /// Moves the step cycle on while moving in a gait; standing still lets it settle at the next rest
    /// (half cycles), so the view stops level.
    void Advance(bool moving, GaitKind gait, float deltaTime);
    /// This frame's offsets.
    Vector2 Position() const { return position; }
    Vector3 Angles() const { return angles; }
    float phase() const { return cycle; }

private:
    static float Evaluate(const std::vector<Vector2>& curve, float t);
    const Gait& GaitOf(GaitKind kind) const;

    std::vector<Vector2> side;
    std::vector<Vector2> vertical;
    Gait gaits[3];
    float cycle = 0.0f;
    Vector2 position;
    Vector3 angles;
};

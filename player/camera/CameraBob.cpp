/*
 * Turns a phase within one step cycle into sideways, vertical and angular camera offsets, using
 * curves and gait scales read from JSON. Load passes the bounded text to Parse, which builds
 * everything in locals and replaces the members once the whole document has been accepted. Advance
 * then has to run each frame before Position and Angles are read, because those return what it
 * last stored. With no curves loaded, Evaluate yields 0 and the offsets stay zero, so a failed
 * load leaves the camera working without a bob.
 */
#include "player/camera/CameraBob.h"

#include <cmath>
#include <exception>

#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
#include "platform/app/Paths.h"
#include "platform/math/Mathf.h"

namespace {
constexpr std::size_t kFileLimit = 16 * 1024;
// Parse fills the gaits in this order and GaitOf indexes them by the enum value, so the names must
// stay in the order of GaitKind.
constexpr const char* kGaitNames[] = {"walk", "sprint", "crouch"};

// Appends the checked keys to `out`, which may hold some of them when a later key fails; Parse
// passes in locals for that reason.
bool ReadCurve(const nlohmann::json& document, const char* name, std::vector<Vector2>& out,
               std::string& error) {
    const auto found = document.find(name);
    if (found == document.end() || !found->is_array() || found->size() < 2 ||
        found->size() > CameraBob::kMaxKeys)
        return (error = std::string("curve '") + name + "' needs 2 to 32 keys", false);
    // Starting below the range lets a first key at 0 pass the strictly rising test. Times 0, 0.5,
    // 0.5 fail at the third key, so neighbouring keys keep a gap for InverseLerp to work across.
    float last = -1.0f;
    for (const auto& key : *found) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            return (error = std::string("curve '") + name + "' has a key that is not [time, value]", false);
        const Vector2 point{key[0].get<float>(), key[1].get<float>()};
        if (point.x < 0.0f || point.x > 1.0f || point.x <= last)
            return (error = std::string("curve '") + name + "' keys must rise within 0..1", false);
        last = point.x;
        out.push_back(point);
    }
    return true;
}

// The array must have exactly `count` numbers. On false, `out` may be partly written and must not
// be used.
bool ReadNumbers(const nlohmann::json& gait, const char* name, float* out, std::size_t count) {
    const auto found = gait.find(name);
    if (found == gait.end() || !found->is_array() || found->size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*found)[i].is_number()) return false;
        out[i] = (*found)[i].get<float>();
    }
    return true;
}
}  // namespace

std::string CameraBob::DefaultPath() {
    return Paths::AuthoredDataDir() + "/player/camera-bob.json";
}

bool CameraBob::Load(const std::string& path, std::string& error) {
    std::string text;
    return BoundedFile::ReadExisting(path, text, error, kFileLimit) && Parse(text, error);
}

bool CameraBob::Parse(const std::string& json, std::string& error) {
    std::string problem;
    const nlohmann::json document = BoundedJson::Parse(json, problem, 4);
    if (!problem.empty() || !document.is_object()) return (error = "not a bob file: " + problem, false);
    // Filled beside the live curves, so an error further down leaves the earlier bob intact.
    std::vector<Vector2> newSide, newVertical;
    if (!ReadCurve(document, "side", newSide, error) || !ReadCurve(document, "vertical", newVertical, error))
        return false;
    const auto gaitList = document.find("gaits");
    if (gaitList == document.end() || !gaitList->is_object()) return (error = "no 'gaits'", false);
    Gait newGaits[3];
    for (int i = 0; i < 3; ++i) {
        const auto gait = gaitList->find(kGaitNames[i]);
        // `pos` and `ang` hold nothing until ReadNumbers succeeds; the short-circuit below returns
        // before either is used unset.
        float rate = 0.0f, pos[2], ang[3];
        if (gait == gaitList->end() || !gait->is_object() || !ReadNumbers(*gait, "position", pos, 2) ||
            !ReadNumbers(*gait, "angles", ang, 3))
            return (error = std::string("gait '") + kGaitNames[i] + "' needs position [2] and angles [3]",
                    false);
        const auto speed = gait->find("cyclesPerSecond");
        // The rate is assigned inside the test, after is_number has passed. 0 is accepted and
        // holds the cycle still.
        if (speed == gait->end() || !speed->is_number() || (rate = speed->get<float>()) < 0.0f ||
            rate > 10.0f)
            return (error = std::string("gait '") + kGaitNames[i] + "' needs cyclesPerSecond in 0..10",
                    false);
        newGaits[i] = {rate, {pos[0], pos[1]}, {ang[0], ang[1], ang[2]}};
    }
    side = std::move(newSide);
    vertical = std::move(newVertical);
    for (int i = 0; i < 3; ++i)
        gaits[i] = newGaits[i];
    return true;
}

const CameraBob::Gait& CameraBob::GaitOf(GaitKind kind) const {
    return gaits[static_cast<int>(kind)];
}

// Holds the end values outside the keys and interpolates between them: with keys (0, 0) and (0.25,
// 1), t = 0.125 gives 0.5. Nothing blends the last key into the first, so the two need equal
// values for a smooth wrap.
float CameraBob::Evaluate(const std::vector<Vector2>& curve, float t) {
    if (curve.empty()) return 0.0f;
    if (t <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (t <= curve[i].x)
            return Mathf::Lerp(curve[i - 1].y, curve[i].y, Mathf::InverseLerp(curve[i - 1].x, curve[i].x, t));
    }
    return curve.back().y;
}

void CameraBob::Advance(bool moving, GaitKind kind, float deltaTime) {
    const Gait& gait = GaitOf(kind);
    if (moving) {
        // Repeat wraps the phase: 0.95 plus 0.1 becomes 0.05.
        cycle = Mathf::Repeat(cycle + gait.cyclesPerSecond * deltaTime, 1.0f);
    } else {
        // Finish the half step under way, at the walking rate, and rest there.
        const float rest = std::ceil(cycle * 2.0f) / 2.0f;
        // A phase of 0.3 heads for 0.5 and one of 0.7 for 1.0, while exactly 0 or 0.5 is already
        // at rest. MoveTowards stops at the rest without passing it.
        cycle = Mathf::MoveTowards(cycle, rest, GaitOf(GaitKind::Walk).cyclesPerSecond * deltaTime);
        if (cycle >= 1.0f) cycle = 0.0f;
    }
    // The side curve drives the sideways shift, yaw and roll together, and the vertical curve the
    // height and pitch. The gait passed in scales them even while the cycle settles.
    const float across = Evaluate(side, cycle);
    const float up = Evaluate(vertical, cycle);
    position = {across * gait.position.x, up * gait.position.y};
    angles = {across * gait.angles.x, up * gait.angles.y, across * gait.angles.z};
}

#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ai/animation/AnimationScript.h"
#include "ai/animation/SoldierAnimator.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

// A soldier whose body is played by a recorder instead of an animator, and whose navigation answers a
// velocity the test sets: the body's own rules, seen from outside.
namespace soldier_body {

/// Records what the body asks of its animator, with the game time of each trigger.
class RecordingAnimator : public CombatAI::SoldierAnimator {
public:
    struct Trigger {
        int hash;
        double time;
    };
    /// The parameters this animator has (all the soldier's, unless a test takes some away).
    std::vector<int> parameters;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, bool> bools;
    std::vector<Trigger> triggers;
    int boolSets = 0;
    float speed = 1.0f;
    /// Root motion handed out each frame while a trigger named `rootMotionMove` has fired.
    Vector3 rootMotionPerFrame;
    int rootMotionMove = 0;

    RecordingAnimator() {
        for (const char* name :
             {"Forwards",   "Horizontal", "Crouching", "Engaging", "Sprinting", "Reloading", "Fire",
              "Melee",      "DodgeRight", "DodgeLeft", "Stagger",  "Grenade",   "Cover",     "CoverCenter",
              "CoverRight", "CoverLeft",  "Alert",     "Sitting",  "Vault",     "Leap",      "Climb"})
            parameters.push_back(Animator::StringToHash(name));
    }
    void Remove(std::string_view name) { std::erase(parameters, Animator::StringToHash(name)); }

    bool HasParameter(int hash) const override {
        return std::find(parameters.begin(), parameters.end(), hash) != parameters.end();
    }
    void SetFloat(int hash, float value) override { floats[hash] = value; }
    void SetFloat(int hash, float value, float dampTime, float deltaTime) override {
        float& v = floats[hash];
        float& vel = velocities[hash];
        v = Mathf::SmoothDamp(v, value, vel, dampTime, Mathf::Infinity, deltaTime);
    }
    float GetFloat(int hash) const override {
        const auto it = floats.find(hash);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetBool(int hash, bool value) override {
        bools[hash] = value;
        ++boolSets;
    }
    bool GetBool(int hash) const override {
        const auto it = bools.find(hash);
        return it != bools.end() && it->second;
    }
    void SetTrigger(int hash) override { triggers.push_back({hash, Time::time}); }
    void SetSpeed(float s) override { speed = s; }
    Vector3 RootMotion() const override {
        for (const Trigger& t : triggers)
            if (t.hash == rootMotionMove) return rootMotionPerFrame;
        return Vector3::zero;
    }

    float Get(std::string_view name) const { return GetFloat(Animator::StringToHash(name)); }
    bool Flag(std::string_view name) const { return GetBool(Animator::StringToHash(name)); }
    int Count(std::string_view name) const {
        const int hash = Animator::StringToHash(name);
        return static_cast<int>(std::count_if(triggers.begin(), triggers.end(),
                                              [hash](const Trigger& t) { return t.hash == hash; }));
    }
    /// Game time of the first trigger of this name, or -1.
    double FiredAt(std::string_view name) const {
        const int hash = Animator::StringToHash(name);
        for (const Trigger& t : triggers)
            if (t.hash == hash) return t.time;
        return -1.0;
    }

private:
    std::unordered_map<int, float> velocities;
};

/// Navigation that reports the velocity the test sets and records link completions.
class ScriptedNav : public CombatAI::NavmeshInterface {
public:
    Vector3 velocity;
    int linksCompleted = 0;
    bool arrived = false;
    Vector3 GetDesiredVelocity() const override { return velocity; }
    bool ReachedDestination() const override { return arrived; }
    void CompleteOffMeshLink() override { ++linksCompleted; }
};

struct Soldier {
    CombatAI::BaseScript* agent = nullptr;
    CombatAI::AnimationScript* anim = nullptr;
    RecordingAnimator* animator = nullptr;
    ScriptedNav* nav = nullptr;
    Transform* body = nullptr;
};

/// A soldier at `at` facing `yaw`, its body `bodyOffset` above its root; not yet started (run a frame).
inline Soldier MakeSoldier(const Vector3& at = Vector3::zero, float yaw = 0.0f,
                           const Vector3& bodyOffset = Vector3::zero, const Vector3& scale = Vector3::one) {
    GameObject& root = GameObject::Create("Soldier");
    root.SetActive(false);
    root.transform().SetPosition(at);
    root.transform().SetEulerAngles(Vector3(0, yaw, 0));
    root.transform().SetLocalScale(scale);
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&root.transform(), false);
    body.transform().SetLocalPosition(bodyOffset);
    Soldier s;
    s.nav = &root.AddComponent<ScriptedNav>();
    s.anim = &root.AddComponent<CombatAI::AnimationScript>();
    s.anim->myAIBodyTransform = &body.transform();
    auto recorder = std::make_unique<RecordingAnimator>();
    s.animator = recorder.get();
    s.anim->UseAnimator(std::move(recorder));
    s.agent = &root.AddComponent<CombatAI::BaseScript>();
    s.agent->navmeshInterfaceClass = s.nav;
    s.body = &body.transform();
    root.SetActive(true);
    return s;
}

/// Horizontal angle between the body's facing and `dir` (degrees).
inline float FacingError(const Transform& body, Vector3 dir) {
    Vector3 f = body.forward();
    f.y = 0.0f;
    dir.y = 0.0f;
    return Vector3::Angle(f, dir);
}

}  // namespace soldier_body

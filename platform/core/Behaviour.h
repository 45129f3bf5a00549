#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Messages.h"
#include "platform/time/Routine.h"

class Collider;
struct Collision;

/// A component with an `enabled` switch and the script callbacks the engine calls.
///
/// Overrides of Update, FixedUpdate and LateUpdate must be public: the engine looks at each class when the
/// component is added and only calls the per-frame callbacks a class really has, so a behaviour without
/// an Update costs nothing per frame.
class Behaviour : public Component {
public:
    /// Called once, when the object is first active, before any OnEnable of this component.
    virtual void Awake() {}
    /// Called each time the component becomes enabled on an active object.
    virtual void OnEnable() {}
    /// Called once, before the first Update (or FixedUpdate) of this component.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    /// Called each time the component stops being enabled and active (also before OnDestroy).
    virtual void OnDisable() {}
    /// Called once when the component or its object is destroyed, if Awake was called.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    /// The methods this class exposes by name; classes that expose some override this.
    virtual const MessageTable& Messages() const;

    /// The component's own switch.
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return activeAndEnabled; }

    /// Calls the exposed method `method` after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Calls `method` after `delay` seconds and then every `interval` seconds of game time.
    void InvokeRepeating(std::string_view method, float delay, float interval);
    /// Cancels every timed call of this component, or those of one method.
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    /// True while a timed call of `method` (or of any method) is waiting.
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    /// Starts a routine now (it runs to its first wait at once); `name` is what StopCoroutine stops.
    /// Refused (an empty handle, with a warning) while the object is inactive.
    Coroutine StartCoroutine(std::string_view name, Routine routine);
    Coroutine StartCoroutine(Routine routine) { return StartCoroutine({}, std::move(routine)); }
    /// Stops every routine of this component started under `name`.
    void StopCoroutine(std::string_view name);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

private:
    friend class World;
    friend class GameObject;
    enum CallbackBit : unsigned { UpdateBit = 1, FixedUpdateBit = 2, LateUpdateBit = 4 };
    unsigned callbacks = 0;
    int listSlot[3] = {-1, -1, -1};
    unsigned lastPass[3] = {0, 0, 0};
    bool enabledSelf = true;
    bool awoken = false;
    bool activeAndEnabled = false;
    bool started = false;
    bool startQueued = false;
    bool pendingBatch = false;
    bool destroyNotified = false;
};

/// The behaviour `component` is, or nullptr; no cast, the class was known when it was added.
inline Behaviour* AsBehaviour(Component* component) {
    return component && component->IsBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

/*
 * Carries a behaviour's requests to the current World, which holds the timed calls and routines.
 * Starting either one first requires a live component on an active object, while cancelling,
 * stopping and querying go straight through. Timed calls are looked up by name in the class's
 * message table, so a class must expose a method there before Invoke can use it.
 */
#include "platform/core/Behaviour.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

const MessageTable& Behaviour::Messages() const {
    // One empty table is shared by every class without an override, so the returned reference
    // stays valid.
    static const MessageTable none;
    return none;
}

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again must not notify the World, which is told of real changes only.
    if (enabledSelf == value) return;
    // Stored before the call so that the World sees the new state.
    enabledSelf = value;
    World::Current().OnEnabledChanged(*this);
}

namespace {
bool CanSchedule(const Behaviour& behaviour, std::string_view method) {
    // Only the object's activity counts, so a disabled behaviour on an active object can still
    // schedule calls.
    if (!behaviour.Token()->alive || !behaviour.gameObject().activeInHierarchy()) {
        Debug::LogWarning("timed call '" + std::string(method) + "' refused: object '" + behaviour.name() +
                          "' is inactive or destroyed");
        return false;
    }
    if (!behaviour.Messages().Find(method)) {
        Debug::LogError("Invoke: '" + std::string(method) +
                        "' is not a method exposed by the behaviour on '" + behaviour.name() + "'");
        return false;
    }
    return true;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
    // The interval -1 marks a single call; InvokeRepeating never passes a negative one.
    if (CanSchedule(*this, method))
        World::Current().timedCalls.Add(*this, method, Time::timeAsDouble, delay, -1.0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float interval) {
    // A negative interval is raised to 0, or it would look like a single call.
    if (CanSchedule(*this, method))
        World::Current().timedCalls.Add(*this, method, Time::timeAsDouble, delay, std::max(0.0f, interval));
}

void Behaviour::CancelInvoke() {
    World::Current().timedCalls.Cancel(*this);
}
void Behaviour::CancelInvoke(std::string_view method) {
    World::Current().timedCalls.Cancel(*this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return World::Current().timedCalls.IsPending(*this, method);
}
bool Behaviour::IsInvoking() const {
    return World::Current().timedCalls.IsPending(*this);
}

Coroutine Behaviour::StartCoroutine(std::string_view name, Routine routine) {
    if (!Token()->alive || !gameObject().activeInHierarchy()) {
        Debug::LogWarning("routine '" + std::string(name) + "' could not start: object '" + this->name() +
                          "' is inactive or destroyed");
        return {};
    }
    return World::Current().routines.Start(this, name, std::move(routine));
}

void Behaviour::StopCoroutine(std::string_view name) {
    World::Current().routines.Stop(this, name);
}
void Behaviour::StopCoroutine(const Coroutine& routine) {
    // An empty handle, such as a refused StartCoroutine returns, is ignored.
    if (routine) World::Current().routines.Stop(routine.id);
}
void Behaviour::StopAllCoroutines() {
    World::Current().routines.StopAll(this);
}

/*
 * Delayed and one-off reactions of scene objects: hiding, destroying, picking a camera, playing a
 * sound. Most start in OnEnable, so enabling an object again starts its wait again. The waits come
 * in three kinds: a delayed Destroy, an Invoke by method name that OnDisable cancels, and a
 * coroutine counting real seconds.
 */
#include "campaign/environment/SceneTimers.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"

namespace Environment {

void DestroyObjectAfterTime::OnEnable() {
    Object::Destroy(&gameObject(), time);
}

void DestroyAfterTime::OnEnable() {
    // The string must match the name in Messages(), and the one CancelInvoke uses.
    Invoke("Deactivate", delay);
}
void DestroyAfterTime::OnDisable() {
    CancelInvoke("Deactivate");
}
void DestroyAfterTime::Deactivate() {
    gameObject().SetActive(false);
}
const MessageTable& DestroyAfterTime::Messages() const {
    // Built once on the first call and shared by all instances; it extends the base class's table.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Deactivate", &DestroyAfterTime::Deactivate)});
    return table;
}

void DestroyAfterTimer::OnEnable() {
    Invoke("Deactivate", time);
}
void DestroyAfterTimer::OnDisable() {
    // Without this, a timer from an earlier showing could switch off a later one too soon.
    CancelInvoke("Deactivate");
}
void DestroyAfterTimer::Deactivate() {
    gameObject().SetActive(false);
}
const MessageTable& DestroyAfterTimer::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Deactivate", &DestroyAfterTimer::Deactivate)});
    return table;
}

void DisablePanel::OnEnable() {
    Invoke("Deactivate", kShowTime);
}
void DisablePanel::OnDisable() {
    // Closing the panel by hand after 1 s drops the remaining 2 s, so reopening it gives the full
    // 3 s.
    CancelInvoke("Deactivate");
}
void DisablePanel::Deactivate() {
    gameObject().SetActive(false);
}
const MessageTable& DisablePanel::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Deactivate", &DisablePanel::Deactivate)});
    return table;
}

void DisableTime::OnEnable() {
    // Stops every coroutine of this component, so an earlier wait cannot hide the items ahead of
    // the new one.
    StopAllCoroutines();
    StartCoroutine("HideItems", HideItems());
}

Routine DisableTime::HideItems() {
    // Real time, so the items are hidden even while the game's time scale is zero.
    co_await WaitForSecondsRealtime(delay);
    for (const Ref<GameObject>& item : items)
        if (GameObject* object = item.get()) object->SetActive(false);
}

void DestroyImmediate::OnEnable() {
    Object::Destroy(&gameObject(), time);
}

void DestroyImmediate::Start() {
    if (!cameraEnable) return;
    // The draw is among the first five cameras, or fewer when fewer are set.
    const int choices = std::min(kCameraChoices, static_cast<int>(cameraObjects.size()));
    // Eight cameras draw from indexes 0 to 4, three from 0 to 2; with none the draw is skipped.
    if (choices > 0)
        if (GameObject* camera = cameraObjects[static_cast<std::size_t>(Random::Range(0, choices))].get())
            camera->SetActive(true);
    // The upper bound of the integer range is exclusive, so this gives 1 to 5.
    if (Animator* fall = deadAnimator.get()) fall->SetInteger("type", Random::Range(1, 6));
}

void EnableRandomCamera::OnEnable() {
    if (cameras.empty()) return;
    // The drawn camera is only switched on; the others keep their state, and an unset entry shows
    // nothing.
    if (GameObject* camera = cameras[static_cast<std::size_t>(Random::Range(0, int(cameras.size())))].get())
        camera->SetActive(true);
}

void CollisionHide::OnCollisionEnter(const Collision& /*collision*/) {
    Object::Destroy(&gameObject());
}
void CollisionHide::OnTriggerEnter(Collider& /*other*/) {
    Object::Destroy(&gameObject());
}

void IndipendentSound::OnEnable() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    // The source is enabled and set to its volume before the wait; Play comes only after it.
    source->SetEnabled(true);
    source->SetVolume(kVolume);
    StartCoroutine("PlayLater", PlayLater());
}

Routine IndipendentSound::PlayLater() {
    co_await WaitForSecondsRealtime(delay);
    // Fetched again because the component may have gone during the wait.
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) co_return;
    source->SetEnabled(true);
    source->Play();
}

}  // namespace Environment

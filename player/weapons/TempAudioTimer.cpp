#include "player/weapons/TempAudioTimer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void TempAudioTimer::Awake() {
    obj = &gameObject();
    if (!aSource) aSource = GetComponent<AudioSource>();
}

const MessageTable& TempAudioTimer::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DeactivateTimer", &TempAudioTimer::DeactivateTimer)});
    return table;
}

void TempAudioTimer::StartTimer(float seconds) {
    // A timed call rather than a routine: it needs no frame of its own, so a sound costs no allocation.
    CancelInvoke("DeactivateTimer");
    Invoke("DeactivateTimer", seconds);
}

void TempAudioTimer::DeactivateTimer() {
    obj->SetActive(false);
}

/*
 * Each enabling stops the game clock and starts one coroutine that counts on real time, restarts
 * the clock and hides the panel.
 */
#include "campaign/screens/CountdownPanel.h"

#include <string>

#include "platform/time/Time.h"

void CountdownPanel::OnEnable() {
    time = 3;
    Time::timeScale = 0.0f;
    StartCoroutine("Count", Count());
}

// Real seconds, since the game clock stands still while the numbers show.
Routine CountdownPanel::Count() {
    for (;;) {
        if (_text) _text->SetText(std::to_string(time));
        time -= 1;
        // The pass at 0 writes "0", drops to -1 and overwrites it at once, so three waits pass in
        // all.
        if (time < 0) {
            if (_text) _text->SetText("Ready!");
            Time::timeScale = 1.0f;
            for (const Ref<GameObject>& object : showWhenDone)
                if (object) object->SetActive(true);
            gameObject().SetActive(false);
            co_return;
        }
        co_await WaitForSecondsRealtime(1.0f);
    }
}

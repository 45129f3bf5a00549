#include "foundation/FPSDisplay.h"

#include <cstdio>

#include "platform/time/Time.h"

void FPSDisplay::Start() {
    text = GetComponent<Text>();
    timeleft = updateInterval;
    if (!text) SetEnabled(false);
}

void FPSDisplay::Update() {
    // A paused game has frames of no game time; they would divide by zero, so the label keeps the last
    // value until time moves again.
    if (Time::deltaTime <= 0.0f) return;
    timeleft -= Time::deltaTime;
    accum += Time::timeScale / Time::deltaTime;
    ++frames;
    if (timeleft > 0.0f) return;
    char label[32];
    std::snprintf(label, sizeof label, "%.2f", static_cast<double>(accum / static_cast<float>(frames)));
    if (Text* shown = text.get()) shown->SetText(label);
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

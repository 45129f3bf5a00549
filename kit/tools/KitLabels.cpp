/*
 * Turns the numbers that other code puts into the labels' public fields into HUD text. Each Update
 * compares those fields with the values last shown and calls Show only on a difference. The
 * warm-up label also copies its position to the screen every frame, because it moves without its
 * text changing.
 */
#include "kit/tools/KitLabels.h"

#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

std::string KitNumber(float value) {
    // Handled apart because to_chars would spell these values "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

int KitRound(float value) {
    // The rounded value must fit an int, since the cast is undefined outside that range.
    return static_cast<int>(std::nearbyint(value));
}

void KitLabel::Awake() {
    uiTextComponent = GetComponent<Text>();
}

void KitLabel::Show(std::string value, bool withColor) {
    Text* text = uiTextComponent.get();
    if (!text) return;
    text->SetText(std::move(value));
    if (withColor) text->SetColor(textColor);
}

void AmmoText::Update() {
    if (ammoGui == oldAmmo && ammoGui2 == oldAmmo2) return;
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
    if (showMags)
        Show("Ammo : " + std::to_string(ammoGui) + " / " + std::to_string(ammoGui2));
    else
        Show("Ammo : " + std::to_string(ammoGui2));
}

void HealthText::Update() {
    if (healthGui == oldHealth) return;
    oldHealth = healthGui;
    // Only the printed value is clamped: -12.5 shows as 0 when negative health is hidden, while
    // oldHealth keeps -12.5 for the comparison.
    const float shown = healthGui < 0.0f && !showNegativeHP ? 0.0f : healthGui;
    Show("Health : " + KitNumber(shown));
}

void HungerText::Start() {
    // Update calls Show without the colour, so it is set once here.
    if (Text* text = uiTextComponent.get()) text->SetColor(textColor);
}

void HungerText::Update() {
    if (hungerGui == oldHunger) return;
    oldHunger = hungerGui;
    Show("Hunger : " + KitNumber(hungerGui));
}

void ThirstText::Start() {
    if (Text* text = uiTextComponent.get()) text->SetColor(textColor);
}

void ThirstText::Update() {
    if (thirstGui == oldThirst) return;
    oldThirst = thirstGui;
    Show("Thirst : " + KitNumber(thirstGui));
}

void WarmupText::Awake() {
    // The base call finds the Text that Show writes to.
    KitLabel::Awake();
    if (auto* rect = GetComponent<RectTransform>()) startPosition = currentPosition = rect->anchoredPosition;
}

std::string WarmupText::Wording() const {
    // Completion wins if both flags are set.
    if (waveComplete) return "WAVE COMPLETE";
    if (waveBegins) return "INCOMING WAVE";
    return "Warmup Time : " + std::to_string(KitRound(warmupGui));
}

void WarmupText::Update() {
    if (auto* rect = GetComponent<RectTransform>()) rect->anchoredPosition = currentPosition;
    const int whole = KitRound(warmupGui);
    // Compares the rounded countdown, so the text changes about once a second: 29.6 shows 30 and
    // 29.4 shows 29.
    if (whole == oldWhole && waveBegins == oldBegins && waveComplete == oldComplete) return;
    oldWhole = whole;
    oldBegins = waveBegins;
    oldComplete = waveComplete;
    Show(Wording(), true);
}

void WaveText::Update() {
    if (waveGui == oldWave && waveGui2 == oldRemaining) return;
    oldWave = waveGui;
    oldRemaining = waveGui2;
    // Passes the colour as well, so an alpha that the wave manager stored in textColor survives
    // the rewrite.
    Show("Wave " + std::to_string(waveGui) + " - Remaining : " + std::to_string(waveGui2), true);
}

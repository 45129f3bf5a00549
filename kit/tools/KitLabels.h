#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Text;

/// The number as the kit's labels print it: the shortest text that reads back as the same value.
std::string KitNumber(float value);
/// A whole number, halves to even ("2" for 2.5, "4" for 3.5).
int KitRound(float value);

/// A label of the kit's HUD beside a Text on the same object. It remembers what it last showed (nothing
/// yet at the start, so the first frame always writes) and rewrites the text only when that changes.
class KitLabel : public Behaviour {
public:
    /// Nothing shown yet.
    static constexpr float kNotShown = -512.0f;
    Color textColor = Color::white;
    Ref<Text> uiTextComponent;

    void Awake() override;

protected:
    /// Writes the text (and, when asked, the colour).
    void Show(std::string value, bool withColor = false);
};

/// "Ammo : clip / reserve", or only the reserve without `showMags`.
class AmmoText : public KitLabel {
public:
    int ammoGui = 0;
    int ammoGui2 = 0;
    bool showMags = true;
    void Update() override;

private:
    int oldAmmo = int(kNotShown);
    int oldAmmo2 = int(kNotShown);
};

/// "Health : value"; a negative value shows 0 without `showNegativeHP`.
class HealthText : public KitLabel {
public:
    float healthGui = 0.0f;
    bool showNegativeHP = true;
    void Update() override;

private:
    float oldHealth = kNotShown;
};

/// "Hunger : value".
class HungerText : public KitLabel {
public:
    float hungerGui = 0.0f;
    void Start() override;
    void Update() override;

private:
    float oldHunger = kNotShown;
};

/// "Thirst : value".
class ThirstText : public KitLabel {
public:
    float thirstGui = 0.0f;
    void Start() override;
    void Update() override;

private:
    float oldThirst = kNotShown;
};

/// The wave survival's warm-up: the countdown, then "INCOMING WAVE", or "WAVE COMPLETE" between waves.
class WarmupText : public KitLabel {
public:
    float warmupGui = 0.0f;
    bool waveBegins = false;
    bool waveComplete = false;
    /// Where the label starts and where it is now (it sinks as it fades).
    Vector2 startPosition;
    Vector2 currentPosition;
    void Awake() override;
    void Update() override;
    /// The text for the present values.
    std::string Wording() const;

private:
    int oldWhole = int(kNotShown);
    bool oldBegins = false;
    bool oldComplete = false;
};

/// "Wave n - Remaining : m".
class WaveText : public KitLabel {
public:
    int waveGui = 0;
    int waveGui2 = 0;
    void Update() override;

private:
    int oldWave = int(kNotShown);
    int oldRemaining = int(kNotShown);
};

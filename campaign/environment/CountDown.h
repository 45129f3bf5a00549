#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class RectTransform;
class Text;

namespace Environment {

/// A short countdown label ("m:ss") that hides itself and shows `finalWinScreen` once it has run out.
/// Its state is shared by every countdown and kept across scenes; each start runs it again from 5 s.
class CountDown : public Behaviour {
public:
    static constexpr float kStartSeconds = 5.0f;
    static float timeLeft;
    static bool stop;
    static bool finalState;

    float minutes = 0.0f;
    float seconds = 0.0f;
    Ref<Text> text;
    Ref<GameObject> finalWinScreen;
    Vector2 leftPosition{-660.0f, 0.0f};
    bool isLayoutChange = false;
    Ref<RectTransform> commanPanel;

    void Start() override;
    void Update() override;
    /// Runs the countdown from `from` seconds, showing it at once.
    void StartTimer(float from);
    /// "m:ss" of whole minutes and seconds (seconds capped at 59 before rounding).
    static std::string Format(float minutes, float seconds);
};

}  // namespace Environment

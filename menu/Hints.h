#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

/// Cycles the hint objects of a loading screen: one at random shows for `delay` seconds, then another
/// (maybe the same again), for as long as the object is enabled.
class Hints : public Behaviour {
public:
    float delay = 1.0f;
    Ref<Text> hintText;
    std::vector<Ref<GameObject>> HintObjects;
    std::vector<std::string> hints;
    /// The hint shown.
    int temp = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Hint();
};

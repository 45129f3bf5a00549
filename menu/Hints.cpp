/*
 * Runs a coroutine that swaps random hints while enabled, and ends by itself if the list is empty.
 */
#include "menu/Hints.h"

#include "platform/math/Random.h"

void Hints::OnEnable() {
    StartCoroutine("Hint", Hint());
}

void Hints::OnDisable() {
    StopCoroutine("Hint");
}

Routine Hints::Hint() {
    while (!HintObjects.empty()) {
        const auto shown = static_cast<std::size_t>(temp);
        if (shown < HintObjects.size() && HintObjects[shown]) HintObjects[shown]->SetActive(false);
        // The upper bound is exclusive: three hints give 0 to 2.
        temp = Random::Range(0, static_cast<int>(HintObjects.size()));
        if (const Ref<GameObject>& next = HintObjects[static_cast<std::size_t>(temp)]) next->SetActive(true);
        co_await WaitForSeconds(delay);
    }
}

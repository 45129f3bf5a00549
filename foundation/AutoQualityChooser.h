#pragma once
#include <string>
#include <vector>

#include "foundation/DeviceScore.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The device's quality tier (0 low, 1 medium, 2 high), worked out once per launch, and, in every scene
/// that carries this component, what the tier chooses: engine quality level, render resolution, camera
/// culling distances and which decorative objects go.
class AutoQualityChooser : public Behaviour {
public:
    /// The tier; 0 until the start-up scene sets it.
    static int finalResult;

    /// Decorative objects the lower tiers destroy (authored per scene).
    std::vector<Ref<GameObject>> trees;
    std::vector<Ref<GameObject>> bushes;
    std::vector<Ref<GameObject>> lattice;
    std::vector<Ref<GameObject>> glass;
    std::vector<Ref<GameObject>> sfx;

    /// The tier of a device score: 2 from 1.85 up, 0 up to 0.88, else the score's whole part (so a
    /// score above 0.88 but below 1 is still 0).
    static int TierOf(float score);
    /// Scores the running device with `score`'s settings, sets `finalResult` and logs the tier.
    static int ChooseTier(DeviceScore& score);
    /// The same with the authored settings.
    static int ChooseTier();

    /// Sets the stored resolution, then applies the tier.
    void OnEnable() override;
    /// Applies `finalResult`: culling distances, quality level, resolution, destroyed objects, memory.
    void SetQuality();
    /// Handlers of the authored tuning panel's text fields: the text as a whole number.
    void DefaultCamValue(std::string val);
    void NearCamValue(std::string val);
    void FarCamValue(std::string val);

    /// The stored "Width" × "Height", or the current resolution when either is 0 or less (a store not yet
    /// seeded), each side at most the real screen's.
    static void StoredResolution(int& width, int& height);

private:
    Routine ReleaseMemory();
    void DestroyAll(std::vector<Ref<GameObject>>& objects);
};

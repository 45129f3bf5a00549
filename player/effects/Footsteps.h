#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class AudioSource;

/// Footstep and landing sounds by the surface under the player: the ground's material name, or on a
/// terrain the dominant texture layer at the player's position.
class Footsteps : public Behaviour {
public:
    /// One surface's sounds: up to three terrain layers that count as it, its volume and clips.
    struct Surface {
        std::array<int, 3> terrainLayers{-1, -1, -1};
        float volume = 1.0f;
        std::vector<AudioClipRef> clips;
    };
    enum SurfaceKind { Dirt, Stone, Grass, Gravel, Sand, kTerrainSurfaces };

    /// The ground's material name ("Grass", "Stone", "Gravel", "Wood", "Sand", "Metal", "Dirt") and tag.
    std::string materialType;
    std::string groundTag;
    /// Surfaces a terrain layer can stand for.
    std::array<Surface, kTerrainSurfaces> terrainSurfaces;
    Surface defaultSteps, woodSteps, metalSteps, waterSteps, climbSteps, proneSteps, foliageSteps;
    /// Landing clips by the ground's tag.
    AudioClipRef dirtLand, metalLand, woodLand, waterLand, stoneLand;
    AudioClipRef breathClip;
    /// The last step's choice (volume, clip, terrain layer).
    float volumeAmt = 1.0f;
    AudioClipRef footStepClip;
    int terrainIndex = -1;
    bool onTerrain = false;
    /// Foliage the player brushes through (`FoliageRustle`): its clips and their volume.
    std::vector<AudioClipRef> foliageRustles;
    float foliageRustleVol = 1.0f;

    void Start() override;
    const MessageTable& Messages() const override;
    /// Plays one footstep for the current ground.
    void FootstepSfx();
    /// The dominant layer of the active terrain at a world point (-1 off any terrain).
    int GetTerrainTextureIndex(const Vector3& worldPos) const;
    /// The landing clip for the ground's tag, or `fallback`.
    AudioClipRef LandingClip(const AudioClipRef& fallback) const;
    /// The surface the player stands on now.
    const Surface& CurrentSurface();

private:
    Ref<AudioSource> source;
};

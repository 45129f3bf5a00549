/*
 * Chooses a surface from the ground's material name or the terrain layer underfoot, then plays one
 * of its clips at random. FootstepSfx is also registered as a message, so it can be called by
 * name. The ground's name and tag are only read here, and each step records its choice in the
 * fields.
 */
#include "player/effects/Footsteps.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/terrain/Terrain.h"

const MessageTable& Footsteps::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("FootstepSfx", &Footsteps::FootstepSfx)});
    return table;
}

void Footsteps::Start() {
    // The source is added at run time and is fully 2D, so steps sound the same wherever the
    // listener is.
    auto& own = gameObject().AddComponent<AudioSource>();
    own.playOnAwake = false;
    own.spatialBlend = 0.0f;
    source = &own;
}

int Footsteps::GetTerrainTextureIndex(const Vector3& worldPos) const {
    Terrain* terrain = Terrain::activeTerrain();
    return terrain ? terrain->DominantLayerAt(worldPos) : -1;
}

const Footsteps::Surface& Footsteps::CurrentSurface() {
    terrainIndex = GetTerrainTextureIndex(transform().position());
    // A material name takes priority over the terrain: standing on "Wood" above a terrain gives
    // wood steps.
    onTerrain = terrainIndex >= 0 && materialType.empty();
    if (onTerrain) {
        // If two surfaces list the same layer, the first in enum order wins; slots left at -1
        // match nothing.
        for (const Surface& surface : terrainSurfaces)
            for (int layer : surface.terrainLayers)
                if (layer >= 0 && layer == terrainIndex) return surface;
        return defaultSteps;
    }
    if (materialType == "Dirt") return terrainSurfaces[Dirt];
    if (materialType == "Stone") return terrainSurfaces[Stone];
    if (materialType == "Grass") return terrainSurfaces[Grass];
    if (materialType == "Gravel") return terrainSurfaces[Gravel];
    if (materialType == "Sand") return terrainSurfaces[Sand];
    if (materialType == "Wood") return woodSteps;
    if (materialType == "Metal") return metalSteps;
    return defaultSteps;
}

void Footsteps::FootstepSfx() {
    const Surface& surface = CurrentSurface();
    volumeAmt = surface.volume;
    // The volume is recorded even when a surface has no clips and the step stays silent.
    if (surface.clips.empty() || !source) return;
    footStepClip =
        surface.clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(surface.clips.size())))];
    source->PlayOneShot(footStepClip, volumeAmt);
}

AudioClipRef Footsteps::LandingClip(const AudioClipRef& fallback) const {
    const AudioClipRef* pick = nullptr;
    if (groundTag == "Water") pick = &waterLand;
    if (groundTag == "Dirt") pick = &dirtLand;
    if (groundTag == "Wood") pick = &woodLand;
    if (groundTag == "Metal") pick = &metalLand;
    if (groundTag == "Stone") pick = &stoneLand;
    // An unknown tag and a known tag whose clip is unset both end in the fallback.
    return pick && *pick ? *pick : fallback;
}

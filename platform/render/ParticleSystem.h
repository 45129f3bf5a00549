#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"

/// Sparks, smoke, blood and shell casings: particles emitted over time and in bursts, each living a
/// while, moving, falling and fading, drawn as camera-facing quads or round points.
class ParticleSystem : public Renderer {
public:
    /// A number of particles emitted at once, `time` seconds into each cycle.
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    /// The shape particles start from and the way they head.
    enum class Shape {
        /// From a point (or a disc of `radius`) along +z, spread within `angle` degrees of it.
        Cone,
        /// From a ball of `radius`, outwards in every direction.
        Sphere,
    };
    /// One live particle, as GetParticles reads it and SetParticles writes it.
    struct Particle {
        /// Where it is and how fast it goes, in the simulation space (the object's, or the world's).
        Vector3 position;
        Vector3 velocity;
        /// Seconds left to live (it dies at 0 or below) and seconds it was given at emission.
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        /// Size and colour when emitted; drawn growing towards `endSizeFactor` times the size and fading
        /// towards `endColor` over its life.
        float size = 1.0f;
        Color color = Color::white;
    };
    /// How particles are drawn.
    enum class RenderMode { Billboard, Points };
    /// Whether particles move with the object (Local) or stay where they were emitted (World).
    enum class SimulationSpace { Local, World };

    /// Length of one cycle in seconds; a looping system starts a new cycle after it.
    float duration = 5.0f;
    bool looping = true;
    /// Starts playing as soon as it is enabled the first time.
    bool playOnAwake = true;
    /// Seconds each particle lives, its speed, size and colour when emitted.
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    /// Colour and size (times the start size) reached at the end of each particle's life.
    Color endColor = Color::white;
    float endSizeFactor = 1.0f;
    /// Fraction of the world's gravity (9.81 down) acting on the particles.
    float gravityModifier = 0.0f;
    /// Particles alive at once; further emission is dropped.
    int maxParticles = 1000;
    /// Particles per second while playing, and the bursts of each cycle.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float angle = 25.0f;
    float radius = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Runs on real time, ignoring the time scale (menus, pause screens).
    bool useUnscaledTime = false;
    RenderMode renderMode = RenderMode::Billboard;
    /// Size of each point in pixels (RenderMode::Points).
    float pointSize = 4.0f;
    /// Seed of this system's own random draws (the game's shared random sequence is left alone).
    std::uint32_t randomSeed = 1;

    ParticleSystem();

    /// Starts (or resumes) emitting from the start of a cycle (or where it was paused).
    void Play();
    /// Stops emitting; the particles alive live out their lives, unless `clear`.
    void Stop(bool clear = false);
    /// Freezes everything in place.
    void Pause();
    /// Removes every particle.
    void Clear() { particles.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Playing: emitting, or stopped with particles still alive. Paused: frozen.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isEmitting() const { return emitting && !paused; }
    bool isStopped() const { return !playing; }
    /// Particles alive now.
    int particleCount() const { return static_cast<int>(particles.size()); }
    /// Copies the live particles, oldest first (the newest is last), into `out`; answers how many were
    /// copied (at most out.size()). Allocates nothing.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles with the first `count` of `in` (clamped to its size and to
    /// maxParticles); those with no lifetime left are dropped. Allocates nothing once the system has held
    /// that many particles.
    void SetParticles(std::span<const Particle> in, int count);
    /// Seconds into the current cycle.
    float time() const { return cycleTime; }

    void OnEnable() override;
    void Update() override;
    Bounds bounds() const override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    float NextRandom();
    void EmitOne();
    void AdvanceEmission(float dt);
    void AdvanceParticles(float dt);
    void UpdateBounds();
    Vector3 WorldPosition(const Particle& p) const;

    std::vector<Particle> particles;
    float cycleTime = 0.0f;
    float emitCarry = 0.0f;
    std::uint32_t randomState = 0;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    bool startedOnce = false;
    Bounds worldBounds;
};

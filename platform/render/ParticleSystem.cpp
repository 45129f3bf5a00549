/*
 * Simulates particles and hands them to the render queue as points or quads. Each unpaused Update
 * emits first and then ages and moves the whole list, so a new particle already takes part in the
 * step that made it; the world box is refitted last, for bounds and Collect to read. Positions
 * stay in the simulation space until WorldPosition converts them. Emission can end while playing
 * stays set, which lets the remaining particles live out their time.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/EffectRandom.h"
#include "platform/render/Ribbon.h"
#include "platform/time/Time.h"

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(Material::DefaultUnlit());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (!startedOnce && playOnAwake) Play();
    startedOnce = true;
}

void ParticleSystem::Play() {
    // Only a fully stopped system starts a fresh cycle; after a pause the clock and the carried
    // fraction go on from where they stood.
    if (!playing) {
        cycleTime = 0.0f;
        emitCarry = 0.0f;
    }
    // Zero marks a generator not yet seeded, so a seed of 0 is replaced by 1. Later plays continue
    // the sequence instead of repeating it.
    if (randomState == 0) randomState = randomSeed ? randomSeed : 1;
    playing = emitting = true;
    paused = false;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    paused = false;
    if (clear) particles.clear();
    // With particles left, playing stays set until Update sees the last one die.
    if (particles.empty()) playing = false;
}

void ParticleSystem::Pause() {
    paused = true;
}

float ParticleSystem::NextRandom() {
    return NextEffectRandom(randomState, randomSeed);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    Vector3 direction, offset;
    if (shape == Shape::Sphere) {
        // An even z with an even angle around the axis spreads directions evenly over the sphere.
        // For z = 0.6 the circle's radius r is 0.8; the Max keeps rounding from putting a negative
        // number under the root.
        const float z = NextRandom() * 2.0f - 1.0f;
        const float phi = NextRandom() * 2.0f * Mathf::PI;
        const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
        direction = {r * Mathf::Cos(phi), r * Mathf::Sin(phi), z};
        offset = direction * (radius * NextRandom());
    } else {
        // Picks a point on a disc one unit ahead; the square root spreads points evenly over its
        // area. At 45 degrees a draw of 0.25 gives 0.5, about 27 degrees off the axis. The clamp
        // keeps the tangent finite.
        const float spread =
            Mathf::Tan(Mathf::Clamp(angle, 0.0f, 89.0f) * Mathf::Deg2Rad) * Mathf::Sqrt(NextRandom());
        const float phi = NextRandom() * 2.0f * Mathf::PI;
        direction = Vector3(spread * Mathf::Cos(phi), spread * Mathf::Sin(phi), 1.0f).normalized();
        // Reuses the direction's phi, so particles starting away from the centre lean outwards.
        const float at = radius * Mathf::Sqrt(NextRandom());
        offset = {at * Mathf::Cos(phi), at * Mathf::Sin(phi), 0.0f};
    }
    Particle p{offset, direction * startSpeed, startLifetime, startLifetime, startSize, startColor};
    // World particles take the object's pose once, here, so later movement of the object does not
    // drag them along.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles.push_back(p);
}

void ParticleSystem::Update() {
    if (paused) return;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (emitting) AdvanceEmission(dt);
    AdvanceParticles(dt);
    if (!emitting && particles.empty()) playing = false;
}

void ParticleSystem::AdvanceEmission(float dt) {
    const float from = cycleTime;
    const float to = cycleTime + dt;
    // The window includes its start but not its end, so a burst on the border between two steps
    // fires once, and one at time 0 fires in the first step.
    for (const Burst& burst : bursts)
        if (burst.time >= from && burst.time < to && burst.time < duration) Emit(burst.count);
    // Fractions carry over between steps: 10 per second at 0.016 s adds 0.16 a step, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    emitCarry += rateOverTime * dt;
    const int due = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(due);
    Emit(due);
    cycleTime = to;
    if (cycleTime >= duration) {
        if (looping && duration > 0.0f) {
            // With a duration of 5, a step of 0.2 from 4.9 wraps to 0.1. A burst at 0.05 fires
            // below, and the next step starts at 0.1, past it.
            cycleTime = std::fmod(cycleTime, duration);
            // Bursts early in the next cycle that this step already reached.
            for (const Burst& burst : bursts)
                if (burst.time < cycleTime) Emit(burst.count);
        } else {
            cycleTime = duration;
            emitting = false;
        }
    }
}

void ParticleSystem::AdvanceParticles(float dt) {
    Vector3 gravity = Vector3::down * (kGravity * gravityModifier);
    // Gravity points down in the world, so it is turned into the object's space to match local
    // velocities.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    // Survivors move down over the dead, so the list stays in emission order (the newest last).
    std::size_t kept = 0;
    for (Particle& p : particles) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position, so gravity already counts in the first step: at full
        // gravity, 0.1 s adds 0.981 to the speed and 0.0981 to the fall.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles[kept++] = p;
    }
    particles.resize(kept);
    UpdateBounds();
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), particles.size());
    std::copy_n(particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    // The inner max keeps the clamp's limits in order if maxParticles is negative. Dead entries
    // among the first n are not replaced by later ones.
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, std::max(0, maxParticles)));
    particles.clear();
    for (const Particle& p : in.first(std::min(n, in.size())))
        if (p.remainingLifetime > 0.0f) particles.push_back(p);
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    // Starts from a real particle, so the box does not stretch to the world origin.
    worldBounds =
        Bounds(particles.empty() ? transform().position() : WorldPosition(particles.front()), Vector3::zero);
    float largest = 0.0f;
    for (const Particle& p : particles) {
        worldBounds.Encapsulate(WorldPosition(p));
        // Uses the larger of start and end size, so the margin holds at any age.
        largest = Mathf::Max(largest, p.size * Mathf::Max(1.0f, endSizeFactor));
    }
    worldBounds.Expand(largest);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    return worldBounds;
}

void ParticleSystem::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (particles.empty()) return;
    const Material& material = *sharedMaterial();
    const float distance = Vector3::Dot(worldBounds.center - view.position, view.forward);
    const bool points = renderMode == RenderMode::Points;
    DynamicVertex* out =
        queue.AddVertices(particles.size() * (points ? 1 : 6), material,
                          points ? Topology::Points : Topology::Triangles, distance, sortingOrder, pointSize);
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Particle& p : particles) {
        // Runs from 0 at emission to 1 at death: 2 of 5 seconds left gives 0.6. A zero lifetime
        // counts as fully aged, which avoids dividing by zero.
        const float age =
            p.startLifetime > 0.0f ? Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
        const Color32 color = Color::Lerp(p.color, endColor, age) * material.color;
        const Vector3 at = WorldPosition(p);
        if (points) {
            *out++ = {at, {0.5f, 0.5f}, color};
            continue;
        }
        const float half = 0.5f * p.size * Mathf::Lerp(1.0f, endSizeFactor, age);
        // Built from the camera's own axes, so the quad faces the view; the corners follow the
        // order of uvs.
        const Vector3 r = view.right * half, u = view.up * half;
        const Vector3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
        PutQuad(out, corners, uvs, color);
        out += 6;
    }
}

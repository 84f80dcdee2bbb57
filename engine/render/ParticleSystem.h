#pragma once
// A simple particle effect, simulated on the CPU once per frame (scaled time) and drawn as
// camera-facing quads.
//
// Data fields:
//   "duration" (5 s), "looping" (true), "playOnAwake" (true), "maxParticles" (1000),
//   "emissionRate" (particles per second, 10),
//   "startLifetime", "startSpeed", "startSize": a number, or [a, b] for a random value
//     between two constants per particle (defaults 5, 5, 1),
//   "startColor" (white), "gravityModifier" (0),
//   "shape" (Cone, Sphere, Box, Point; default Cone), "shapeAngle" (25 degrees),
//   "shapeRadius" (1), "shapeBox" ([1, 1, 1]),
//   "simulationSpace" (Local or World; default Local),
//   "velocityOverLifetime": {"x": v, "y": v, "z": v}, each a number or [a, b] (per particle),
//     added to the particles' own motion in the simulation space; it is read every frame, so
//     a change at run time moves the living particles too (each keeps its own place between
//     the two constants),
//   "colorOverLifetime": [c0, c1, ...] and "sizeOverLifetime": [s0, s1, ...], multipliers
//     spread evenly over a particle's life (empty: none),
// plus the Renderer fields ("materials" defaults to a soft round "Particles/Alpha Blended").
// Cones emit along the object's +z. The random numbers are the effect's own, so particles never
// change the game's random sequence.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/Renderer.h"
#include "scene/FieldTraits.h"

namespace nitro {

// A value that is constant (min == max) or drawn per particle from [min, max].
struct ParticleValue {
    float min = 0, max = 0;
    ParticleValue() = default;
    ParticleValue(float v) : min(v), max(v) {}
    ParticleValue(float a, float b) : min(a), max(b) {}
    bool isConstant() const { return min == max; }
};

template <>
struct FieldTraits<ParticleValue> {
    static constexpr const char* name = "ParticleValue";
    static void read(ParticleValue& v, const DataNode& n, LoadContext& ctx);
};

struct ParticleVelocity {
    ParticleValue x, y, z;
    static void describe(Describe<ParticleVelocity>& d);
};

enum class ParticleShape { Cone, Sphere, Box, Point };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
  public:
    static void describe(Describe<ParticleSystem>& d);

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float emissionRate = 10;
    ParticleValue startLifetime{5};
    ParticleValue startSpeed{5};
    ParticleValue startSize{1};
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    Vec3 shapeBox{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleVelocity velocityOverLifetime;
    std::vector<Color> colorOverLifetime;
    std::vector<float> sizeOverLifetime;

    void play();
    // Stops emitting; living particles finish their lives.
    void stop();
    // Removes every particle.
    void clear();
    // Emits `count` particles at once (also while stopped).
    void emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    size_t particleCount() const { return particles_.size(); }
    float time() const { return time_; }

    // The start colour (what colour tweens change).
    Color color() const override { return startColor; }
    void setColor(Color c) override { startColor = c; }

    void onEnable() override;
    bool localBounds(Bounds& out) override;
    bool worldSpaceBounds() const override { return true; }
    uint64_t contentVersion() const override { return version_; }
    void collect(DrawQueue& queue) override;
    bool simulates() const override { return true; }
    void simulate(float dt) override;

  protected:
    const std::shared_ptr<Material>& defaultMaterial() const override;

  private:
    struct Particle {
        Vec3 position, velocity;
        Vec3 velocityPick;  // where between its two constants each velocity axis lies, 0..1
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };
    float random01();
    float sample(const ParticleValue& v) { return v.min + (v.max - v.min) * random01(); }
    void emitOne();
    Vec3 worldPosition(const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool awoke_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
    uint64_t version_ = 1;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace nitro

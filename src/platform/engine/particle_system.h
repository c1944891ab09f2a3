#pragma once
// ParticleSystem: a cheap, deterministic particle effect (confetti, sparkles, glow, stars) that the backend
// draws from Particles(). Simulated in OnFrame on engine time; particles live in world space, so moving the
// object moves where new particles appear, not the ones already out.
//
// Contract:
// - Play() (re)starts the emission clock: `burst` particles at once, then `rate` a second for `duration`
//   seconds (for ever with `loop`). Particles already out keep flying. Each call writes the trace line
//   {"ev":"particles","object":<object name>,"action":"play"}.
// - Stop() ends emission at once and writes the "stop" line (only if it was playing); live particles finish
//   their life, Clear() removes them. IsPlaying() is false from Stop(), or once a non-looping system has
//   passed its duration and its last particle is gone (that natural end writes no line).
// - SetEmission(false) pauses emission without stopping the system (the glow under a finger).
// - No more than `maxParticles` are alive; new ones are skipped while full.
// - playOnAwake plays whenever the component becomes enabled and active.
// - Randomness comes from a generator of its own, seeded from `seed` (0: from the run's seed, the object's
//   name and the play count), so particles never shift the app's own random choices yet repeat run to run.
// Bad settings (negative rate, duration, lifetime or maximum) are reported by Play() with Trace::Error and
// treated as 0.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class ParticleKind { Confetti, Sparkle, Glow, Stars };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0;         // degrees about z
    float angularVelocity = 0;  // degrees per second
    float size = 0;             // world units, current
    float startSize = 0;
    Color color;                // current, alpha faded with age
    Color startColor;
    float age = 0;
    float lifetime = 1;
    float Progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Component {
public:
    // Sets the kind and that kind's look (speeds, gravity, lifetime, sizes, palette).
    explicit ParticleSystem(ParticleKind kind = ParticleKind::Confetti);
    void ApplyKind(ParticleKind newKind);

    ParticleKind kind = ParticleKind::Confetti;
    float duration = 1;        // seconds of emission per Play()
    bool loop = false;
    bool playOnAwake = false;
    float rate = 30;           // particles a second while emitting
    int burst = 0;             // particles at each Play()
    int maxParticles = 200;
    int sortingOrder = 0;      // world-space drawing: among sprites and graphics, lower first (as SpriteRenderer)
    float startLifetime = 1.5f;
    float startSpeed = 3;
    float startSize = 0.15f;
    float gravity = -6;        // world units per second squared, along y
    float spawnRadius = 0.1f;  // particles start in this disc around the object
    std::vector<Color> startColors;  // picked at random per particle; empty: white
    std::uint32_t seed = 0;

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Playing, emission on, and within its duration.
    bool IsEmitting() const;
    void SetEmission(bool enabled) { emission_ = enabled; }
    bool EmissionEnabled() const { return emission_; }
    // Spawns particles now, whatever the play state (still capped by maxParticles).
    void Emit(int count);

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return static_cast<float>(time_); }  // seconds since Play()

protected:
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    void Spawn();
    void Simulate(Particle& p, float dt) const;
    float RandomUnit();  // [0, 1)
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * RandomUnit(); }
    void ValidateSettings();

    std::vector<Particle> particles_;
    double time_ = 0;
    double emitCarry_ = 0;
    std::uint64_t rng_ = 0;
    std::uint32_t plays_ = 0;
    bool playing_ = false;
    bool emission_ = true;
};

}  // namespace engine

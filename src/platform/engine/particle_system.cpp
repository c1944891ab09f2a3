/*
 * Emits, moves, fades and removes short-lived particles according to a kind and its settings. Play
 * checks the settings, reseeds the private generator and restarts the clock; each frame then ages
 * the particles already out, removes the expired ones and spawns what the rate has earned.
 * Spawning draws from the generator in a fixed sequence, so adding or reordering a draw changes
 * the effects that follow. Simulation draws no random numbers.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265f;

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void ReportIfBad(float& value, const std::string& object, const char* field) {
    // Infinity and NaN are caught as well as negatives; the NaN case needs isfinite, since NaN
    // passes no ordered comparison.
    if (std::isfinite(value) && value >= 0) return;
    Trace::Error("ParticleSystem on '" + object + "': " + field + " must be 0 or more, got " + std::to_string(value) +
                 "; using 0");
    value = 0;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleKind k) { ApplyKind(k); }

// Overwrites the look but leaves live particles, the play state, seed and sorting order alone.
// Simulate reads the current kind, so particles already out take on the new kind's drag and
// fading. Settings tuned by hand must be set after this call.
void ParticleSystem::ApplyKind(ParticleKind newKind) {
    kind = newKind;
    loop = kind == ParticleKind::Glow;  // a glow follows a finger for as long as it is down
    switch (kind) {
        case ParticleKind::Confetti:
            duration = 1; rate = 40; burst = 60; maxParticles = 300;
            startLifetime = 3; startSpeed = 7; startSize = 0.18f; gravity = -7; spawnRadius = 0.2f;
            startColors = {Color::FromBytes(239, 71, 111), Color::FromBytes(255, 209, 102),
                           Color::FromBytes(6, 214, 160), Color::FromBytes(17, 138, 178),
                           Color::FromBytes(155, 93, 229), Color::FromBytes(255, 140, 66)};
            break;
        case ParticleKind::Sparkle:
            duration = 1; rate = 20; burst = 6; maxParticles = 60;
            startLifetime = 0.8f; startSpeed = 0.8f; startSize = 0.12f; gravity = 0; spawnRadius = 0.3f;
            startColors = {Color::White(), Color::FromBytes(255, 241, 150)};
            break;
        case ParticleKind::Glow:
            duration = 1; rate = 25; burst = 0; maxParticles = 40;
            startLifetime = 0.5f; startSpeed = 0.15f; startSize = 0.45f; gravity = 0; spawnRadius = 0.05f;
            startColors = {Color::FromBytes(255, 250, 205, 160)};
            break;
        case ParticleKind::Stars:
            duration = 0.5f; rate = 0; burst = 20; maxParticles = 80;
            startLifetime = 1.2f; startSpeed = 4; startSize = 0.22f; gravity = -3; spawnRadius = 0.1f;
            startColors = {Color::FromBytes(255, 215, 0), Color::White()};
            break;
    }
}

float ParticleSystem::RandomUnit() {
    // splitmix64: tiny, fast, and the same numbers on every standard library.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24; the largest result
    // is therefore just below 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void ParticleSystem::ValidateSettings() {
    const std::string& object = gameObject()->name;
    ReportIfBad(rate, object, "rate");
    ReportIfBad(duration, object, "duration");
    ReportIfBad(startLifetime, object, "startLifetime");
    // These are integers, so they need only the sign check, and one message covers both.
    if (maxParticles < 0 || burst < 0) {
        Trace::Error("ParticleSystem on '" + object + "': maxParticles and burst must be 0 or more; using 0");
        maxParticles = std::max(0, maxParticles);
        burst = std::max(0, burst);
    }
}

void ParticleSystem::Play() {
    ValidateSettings();
    ++plays_;
    std::uint64_t base = seed != 0 ? seed : Random::CurrentSeed() ^ Fnv1a(gameObject()->name);
    // The play count makes each restart differ even with a fixed seed, yet the same sequence of
    // plays repeats. Unsigned arithmetic wraps by definition.
    rng_ = base * 0x9E3779B97F4A7C15ull + plays_;
    playing_ = true;
    time_ = 0;
    // Drops the fraction of a particle left over from the previous play, so a restart does not
    // depend on when it happened.
    emitCarry_ = 0;
    Trace::Emit("particles", {{"object", gameObject()->name}, {"action", "play"}});
    if (emission_) Emit(burst);
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    playing_ = false;
    Trace::Emit("particles", {{"object", gameObject()->name}, {"action", "stop"}});
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsEmitting() const { return playing_ && emission_ && (loop || time_ < duration); }

void ParticleSystem::Emit(int count) {
    // The cap is tested before each spawn; the excess is dropped, not queued. A count of zero or
    // less does nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 origin = transform().Position();
    float where = RandomRange(0, 2 * PI);
    // The square root spreads starts evenly over the disc: a quarter of the draws fall within half
    // the radius, which is a quarter of the area.
    float r = spawnRadius * std::sqrt(RandomUnit());
    float heading;  // radians
    float speedScale;
    float spin = 0;
    switch (kind) {
        case ParticleKind::Confetti:
            // Straight up, give or take 0.6 radians (about 34 degrees).
            heading = PI / 2 + RandomRange(-0.6f, 0.6f);  // a fountain upwards
            speedScale = RandomRange(0.6f, 1.2f);
            spin = RandomRange(-360, 360);
            break;
        case ParticleKind::Stars:
            heading = RandomRange(0, 2 * PI);
            speedScale = RandomRange(0.5f, 1.0f);
            spin = RandomRange(-180, 180);
            break;
        case ParticleKind::Sparkle:
            heading = RandomRange(0, 2 * PI);
            speedScale = RandomRange(0.2f, 1.0f);
            break;
        case ParticleKind::Glow:
        default:
            heading = RandomRange(0, 2 * PI);
            speedScale = RandomUnit();
            break;
    }
    Particle p;
    p.position = {origin.x + std::cos(where) * r, origin.y + std::sin(where) * r, origin.z};
    float speed = startSpeed * speedScale;
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed, 0};
    p.rotation = RandomRange(0, 360);
    p.angularVelocity = spin;
    p.startSize = p.size = startSize * RandomRange(0.8f, 1.2f);
    if (!startColors.empty()) {
        // With 6 colours a draw of 0.5 gives index 3; the min below bounds the index at the last
        // entry.
        auto pick = static_cast<size_t>(RandomUnit() * static_cast<float>(startColors.size()));
        p.startColor = startColors[std::min(pick, startColors.size() - 1)];
    }
    p.color = p.startColor;
    // Lifetimes vary by 20% either way, so a burst does not vanish in a single frame.
    p.lifetime = startLifetime * RandomRange(0.8f, 1.2f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(Particle& p, float dt) const {
    p.age += dt;
    // Velocity changes before position, so gravity already affects this frame's movement.
    p.velocity.y += gravity * dt;
    if (kind == ParticleKind::Confetti || kind == ParticleKind::Sparkle) {
        // Air drag: confetti flutters down instead of dropping like a stone.
        float keep = std::max(0.0f, 1.0f - 1.8f * dt);
        // A step of 0.1 s keeps 0.82 of the speed. The floor at 0 stops a step longer than about
        // 0.56 s from reversing the motion.
        p.velocity.x *= keep;
        p.velocity.y *= keep;
    }
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = Clamp01(p.Progress());
    float alpha = 1;
    switch (kind) {
        case ParticleKind::Confetti:
            // Opaque for three quarters of its life, then a linear fade: at t = 0.9 alpha is 0.1 /
            // 0.25 = 0.4.
            alpha = t < 0.75f ? 1.0f : (1 - t) / 0.25f;
            break;
        case ParticleKind::Sparkle:
            // Fades in and out, brightest at mid-life; the size follows, from half to full and
            // back.
            alpha = std::sin(PI * t);
            p.size = p.startSize * (0.5f + 0.5f * alpha);
            break;
        case ParticleKind::Glow:
            alpha = 1 - t;
            p.size = p.startSize * (1 + 0.5f * t);
            break;
        case ParticleKind::Stars:
            // Fades slowly at first: at t = 0.5 alpha is still 0.75, and the size has shrunk to
            // 0.75 of its start.
            alpha = 1 - t * t;
            p.size = p.startSize * (1 - 0.5f * t);
            break;
    }
    // Computed from the starting colour each frame, so the fade does not compound and a
    // translucent palette entry keeps its own alpha as the maximum.
    p.color = p.startColor.WithAlpha(p.startColor.a * alpha);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnFrame(float dt) {
    // Runs before the playing check so particles finish their life after Stop, and before emission
    // so that expired ones free room under the cap and new ones are first shown at age 0.
    for (Particle& p : particles_) Simulate(p, dt);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    const double before = time_;
    time_ += dt;
    if (emission_) {
        // Clips the last step at the duration: from 0.49 s with a step of 0.02 and a duration of
        // 0.5, only 0.01 s counts. Later frames give a negative span, which becomes 0.
        double end = loop ? time_ : std::min(time_, static_cast<double>(duration));
        emitCarry_ += std::max(0.0, end - before) * rate;
        // Whole particles are spawned and the fraction is carried over. At 40 a second, steps of
        // 0.016 s add 0.64 each: none in the first frame, one in the second, with 0.28 left.
        auto count = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= count;
        Emit(count);
    }
    if (!loop && time_ >= duration && particles_.empty()) playing_ = false;
}

}  // namespace engine

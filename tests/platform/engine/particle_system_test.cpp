/*
 * Drives particle systems through simulated time and checks emission, lifetimes, the particle cap,
 * seeding and the trace lines they write. The fixture routes the global trace into a vector, and
 * the tests filter it by event name to count what was reported. Run advances the engine in steps
 * of 1/60 s, so every check after it depends on how the time passed compares with the duration and
 * lifetimes set before Play.
 */
#include "platform/engine/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

namespace {

using nlohmann::json;
constexpr float DT = 1 / 60.f;

class ParticleTest : public ::testing::Test {
protected:
    // The trace settings are global, and the sink captures this fixture. TearDown must therefore
    // take the sink out again before the fixture is destroyed, or a later trace line would reach a
    // dead object.
    void SetUp() override {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([this](const json& line) { trace.push_back(line); });
    }
    void TearDown() override {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }

    engine::ParticleSystem* Make(const std::string& name, engine::ParticleKind kind = engine::ParticleKind::Confetti) {
        return e.CreateObject(name)->AddComponent<engine::ParticleSystem>(kind);
    }
    void Run(float seconds) { e.RunFor(seconds, DT); }
    // Keeps the order in which the lines were traced. The lookup on a const json needs the key to
    // exist, so every traced line must carry "ev".
    std::vector<json> Lines(const std::string& ev) const {
        std::vector<json> out;
        for (const json& l : trace)
            if (l["ev"] == ev) out.push_back(l);
        return out;
    }

    engine::Engine e;
    std::vector<json> trace;
};

TEST_F(ParticleTest, PlayAndStopAreTracedAndNaturalEndIsNot) {
    auto* fx = Make("Confetti");
    fx->duration = 0.5f;
    fx->startLifetime = 0.5f;  // lifetimes are 0.4..0.6 s
    // Time passes before the first Play so that its trace line has a t other than zero: 15 steps
    // of 1/60 s give 0.25.
    Run(0.25f);
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), fx->burst);
    // The 0.5 s duration is now over, but burst particles may live up to 0.6 s, so the system
    // still counts as playing without emitting.
    Run(0.5f);
    EXPECT_TRUE(fx->IsPlaying()) << "particles still out";
    EXPECT_FALSE(fx->IsEmitting());
    // 1.2 s after Play. The last particle could start at 0.5 s and live 0.6 s, so by 1.1 s all are
    // gone.
    Run(0.7f);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);

    fx->Stop();  // not playing: no line
    fx->Play();
    Run(0.1f);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_GT(fx->ParticleCount(), 0) << "stopping lets live particles finish";
    fx->Clear();
    EXPECT_EQ(fx->ParticleCount(), 0);

    std::vector<json> lines = Lines("particles");
    // Two plays and one explicit stop. The natural end, the Stop on an idle system and Clear add
    // no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (json{{"t", 0.25}, {"ev", "particles"}, {"object", "Confetti"}, {"action", "play"}}));
    EXPECT_EQ(lines[1]["action"], "play");
    EXPECT_EQ(lines[2]["action"], "stop");
    EXPECT_NEAR(lines[2]["t"].get<double>() - lines[1]["t"].get<double>(), 0.1, 1e-3);
}

TEST_F(ParticleTest, EmissionSwitchPausesNewParticlesOnly) {
    auto* glow = Make("Glow", engine::ParticleKind::Glow);
    ASSERT_TRUE(glow->loop);
    glow->rate = 25;
    glow->startLifetime = 0.5f;
    // 25 a second living 0.4..0.6 s: 10 to 15 out at once, give or take a frame's worth.
    auto expectSteady = [&] {
        EXPECT_GE(glow->ParticleCount(), 9);
        EXPECT_LE(glow->ParticleCount(), 16);
    };
    // A burst would show up as 5 particles straight away, so the zero count below covers both the
    // burst and the steady rate.
    glow->burst = 5;
    glow->SetEmission(false);
    glow->Play();
    Run(0.5f);
    EXPECT_EQ(glow->ParticleCount(), 0) << "no burst either while emission is off";
    EXPECT_TRUE(glow->IsPlaying());

    glow->SetEmission(true);
    // Longer than the longest life of 0.6 s, so births and deaths have balanced out by the time of
    // the check.
    Run(1);
    expectSteady();

    glow->SetEmission(false);
    // With nothing new coming out, one second is enough for the last particle to die, yet the
    // system goes on playing because it loops.
    Run(1);
    EXPECT_TRUE(glow->IsPlaying());
    EXPECT_FALSE(glow->IsEmitting());
    EXPECT_EQ(glow->ParticleCount(), 0);

    glow->SetEmission(true);
    Run(1);
    expectSteady();
    EXPECT_EQ(Lines("particles").size(), 1u) << "the emission switch is not an outward effect";
}

TEST_F(ParticleTest, ParticlesMoveAgeFadeAndAreCapped) {
    auto* fx = Make("Stars", engine::ParticleKind::Stars);
    // The burst of 25 is larger than the cap, so exactly 10 come out.
    fx->maxParticles = 10;
    fx->burst = 25;
    fx->transform().SetPosition({4, 2, 1});
    fx->Play();
    ASSERT_EQ(fx->ParticleCount(), 10);
    // A copy, since the system changes its own particles in the steps that follow.
    std::vector<engine::Particle> start = fx->Particles();
    for (const auto& p : start) {
        EXPECT_NEAR(engine::Vector2::Distance(p.position.xy(), {4, 2}), 0, fx->spawnRadius + 1e-4);
        EXPECT_EQ(p.position.z, 1);
    }
    Run(0.5f);
    ASSERT_EQ(fx->ParticleCount(), 10);
    // Pairing by index works because the count is still 10 and the particles' age shows that these
    // are the original ones: 30 steps of 1/60 s make 0.5 s.
    for (size_t i = 0; i < start.size(); ++i) {
        const auto& p = fx->Particles()[i];
        EXPECT_GT(engine::Vector2::Distance(p.position.xy(), start[i].position.xy()), 0.1f);
        EXPECT_LT(p.color.a, start[i].color.a);
        EXPECT_NEAR(p.age, 0.5f, 1e-3);
    }
}

TEST_F(ParticleTest, SameSeedRepeatsTheEffect) {
    auto run = [&](std::uint32_t seed) {
        auto* fx = Make("Sparkle", engine::ParticleKind::Sparkle);
        // Set before Play, so that the whole effect including its burst is drawn from this seed.
        fx->seed = seed;
        fx->Play();
        Run(0.3f);
        std::vector<engine::Vector3> positions;
        for (const auto& p : fx->Particles()) positions.push_back(p.position);
        // Removes the system at once, so each run has a new one and no earlier effect is still
        // playing beside it.
        engine::DestroyImmediate(fx->gameObject());
        return positions;
    };
    auto first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenActivated) {
    auto* o = e.CreateObject("Burst");
    // The object must be inactive before the component is added; otherwise the component would
    // awake before playOnAwake is set.
    o->SetActive(false);
    auto* fx = o->AddComponent<engine::ParticleSystem>(engine::ParticleKind::Confetti);
    fx->playOnAwake = true;
    EXPECT_FALSE(fx->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    ASSERT_EQ(Lines("particles").size(), 1u);
    EXPECT_EQ(Lines("particles")[0]["object"], "Burst");
}

TEST_F(ParticleTest, BadSettingsAreReportedAndTakenAsZero) {
    auto* fx = Make("Bad");
    fx->rate = -5;
    fx->burst = -1;
    fx->Play();
    // The field itself is corrected, so a caller reading it back sees the value in use. Each bad
    // setting gives one error line, two in all.
    EXPECT_EQ(fx->rate, 0);
    EXPECT_EQ(fx->burst, 0);
    Run(0.5f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_EQ(Lines("error").size(), 2u);
}

}  // namespace

// The direction clips the keyboard tracer speaks: one for every direction, found where the tracer looks, and
// packaged as every other voice clip is (format, trimmed edges, the voice's loudness), so "down" is as clear as
// the letter's name spoken next to it.
#include <gtest/gtest.h>

#include <string>

#include "content/content_fixture.h"
#include "tracing/keyboard_tracer.h"

namespace keyboardvoicetest {
namespace {

using ABC::Tracing::DirectionName;
using ABC::Tracing::KeyboardTracer;
using ABC::Tracing::StrokeDirection;

class KeyboardVoiceTest : public contenttest::ContentFixture {};

TEST_F(KeyboardVoiceTest, EveryDirectionHasAClipPackagedAsTheOtherVoices) {
    const contenttest::WavFile letter = Wav("audio/voice/letters/A");
    ASSERT_EQ(letter.error, "");
    for (StrokeDirection d : {StrokeDirection::Down, StrokeDirection::Up, StrokeDirection::Across,
                              StrokeDirection::Around, StrokeDirection::Dot}) {
        const std::string path = std::string(KeyboardTracer::DIRECTION_VOICES) + DirectionName(d);
        SCOPED_TRACE(path);
        const auto clip = engine::Resources::LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, DirectionName(d)) << "the trace names the clip by the direction";
        const contenttest::WavFile wav = Wav(path);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_GT(wav.Seconds(), 0.1);
        // Said while the stroke fills: done within the shortest stroke.
        EXPECT_LT(wav.Seconds(), ABC::Tracing::KeyboardPace::MIN_STROKE_SECONDS);
        EXPECT_LT(wav.PeakDb(), -0.9);
        EXPECT_NEAR(wav.RmsDb(), letter.RmsDb(), 0.5);
        EXPECT_LT(wav.LeadBelow(-60.0), 0.02);
        EXPECT_LT(wav.TailBelow(-60.0), 0.02);
    }
}

}  // namespace
}  // namespace keyboardvoicetest
